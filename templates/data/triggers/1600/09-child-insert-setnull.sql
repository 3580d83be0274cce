    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD INSERT SETNULL */
    IF NOT CAN-FIND(FIRST %Parent WHERE %JoinFKPK(%Child,%Parent," = "," AND ")) THEN
      ASSIGN %ForEachFKAtt(" ") { %Child.%AttFieldName = ? }.
