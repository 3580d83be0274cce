    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL
    , when (
        (select count(*) from %Parent
          where %JoinFKPK(new_%TableName,%Parent," = "," and")) = 0
      ) (
        update %Child
          set %SetFK(%Child,NULL)
          where %JoinPKPK(%Child,new_%TableName," = "," and")
      )
