    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE SET NULL */
    FOR EACH %Child WHERE %JoinFKPK(%Child,%Parent," = "," AND "):
      ASSIGN %ForEachFKAtt(" ") { %Child.%AttFieldName = ? }.
    END.
