    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT */
    DEFINE BUFFER r%RelId FOR %Child.
    IF CAN-FIND(FIRST %Parent WHERE %JoinFKPK(%Child,%Parent," = "," AND ")) AND
       NOT CAN-FIND(FIRST r%RelId WHERE %ForEachFKAtt(" AND ") { r%RelId.%AttFieldName = %Child.%AttFieldName }
                    AND ROWID(r%RelId) <> ROWID(%Child)) THEN DO:
      MESSAGE 'Cannot DELETE last "%Child" because "%Parent" exists.'.
      RETURN ERROR.
    END.
