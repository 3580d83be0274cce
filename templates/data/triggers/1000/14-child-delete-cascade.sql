    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE
    , when (
        (select count(*) from %Child
          where %ForEachFKAtt(" and ") { %AttFieldName = old_%TableName.%AttFieldName }) = 0
      ) (
        delete from %Parent
          where %JoinFKPK(old_%TableName,%Parent," = "," and")
      )
