    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT */
    IF %NotnullFK(%Child," <> ?"," AND ") AND
       NOT CAN-FIND(FIRST %Parent WHERE %JoinFKPK(%Child,%Parent," = "," AND ")) THEN DO:
      MESSAGE 'Cannot UPDATE "%Child" because "%Parent" does not exist.'.
      RETURN ERROR.
    END.
