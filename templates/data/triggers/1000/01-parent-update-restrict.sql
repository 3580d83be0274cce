    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT
    , when (
        (%JoinPKPK(old_%TableName,new_%TableName," <> "," or ")) and
        (select count(*) from %Child
          where %JoinFKPK(%Child,old_%TableName," = "," and")) > 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot UPDATE "%Parent" because "%Child" exists.')
      )
