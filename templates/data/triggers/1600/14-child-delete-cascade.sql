    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE */
    DEFINE BUFFER r%RelId FOR %Child.
    IF NOT CAN-FIND(FIRST r%RelId WHERE %ForEachFKAtt(" AND ") { r%RelId.%AttFieldName = %Child.%AttFieldName }
                    AND ROWID(r%RelId) <> ROWID(%Child)) THEN
    FOR EACH %Parent WHERE %JoinFKPK(%Child,%Parent," = "," AND "):
      DELETE %Parent.
    END.
