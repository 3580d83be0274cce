    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL */
    IF NOT CAN-FIND(FIRST %Parent WHERE %JoinFKPK(%Child,%Parent," = "," AND ")) THEN
      ASSIGN %ForEachFKAtt(" ") { %Child.%AttFieldName = ? }.
