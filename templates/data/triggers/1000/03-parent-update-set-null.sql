    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL
    , when (%JoinPKPK(old_%TableName,new_%TableName," <> "," or ")) (
        update %Child
          set %SetFK(%Child,NULL)
          where %JoinFKPK(%Child,old_%TableName," = "," and")
      )
