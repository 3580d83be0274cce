    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT */
    IF CAN-FIND(FIRST %Child WHERE %JoinFKPK(%Child,%Parent," = "," AND ")) THEN DO:
      MESSAGE 'Cannot DELETE "%Parent" because "%Child" exists.'.
      RETURN ERROR.
    END.
