    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD INSERT RESTRICT */
    IF %NotnullFK(%Child," <> ?"," AND ") AND
       NOT CAN-FIND(FIRST %Parent WHERE %JoinFKPK(%Child,%Parent," = "," AND ")) THEN DO:
      MESSAGE 'Cannot INSERT "%Child" because "%Parent" does not exist.'.
      RETURN ERROR.
    END.
