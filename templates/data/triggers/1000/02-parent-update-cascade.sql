    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE
    , when (%JoinPKPK(old_%TableName,new_%TableName," <> "," or ")) (
        update %Child
          set %ForEachFKAtt(", ") { %AttFieldName = new_%TableName.%ParentAtt }
          where %JoinFKPK(%Child,old_%TableName," = "," and")
      )
