    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT */
    IF AVAILABLE old%Parent AND
       (%JoinPKPK(old%Parent,%Parent," <> "," OR ")) AND
       CAN-FIND(FIRST %Child WHERE %JoinFKPK(%Child,old%Parent," = "," AND ")) THEN DO:
      MESSAGE 'Cannot UPDATE "%Parent" because "%Child" exists.'.
      RETURN ERROR.
    END.
