    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL */
    IF AVAILABLE old%Parent AND
       (%JoinPKPK(old%Parent,%Parent," <> "," OR ")) THEN
    FOR EACH %Child WHERE %JoinFKPK(%Child,old%Parent," = "," AND "):
      ASSIGN %ForEachFKAtt(" ") { %Child.%AttFieldName = ? }.
    END.
