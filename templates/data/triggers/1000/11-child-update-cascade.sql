    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON CHILD UPDATE CASCADE
    , when (
        %NotnullFK(new_%TableName," is not null"," and") and
        (select count(*) from %Parent
          where %JoinFKPK(new_%TableName,%Parent," = "," and")) = 0
      ) (
        insert into %Parent (%ForEachFKAtt(", ") { %ParentAtt })
          values (%ForEachFKAtt(", ") { new_%TableName.%AttFieldName })
      )
