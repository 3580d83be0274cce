    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT
    , when (
        (select count(*) from %Child
          where %JoinFKPK(%Child,new_%TableName," = "," and")) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot INSERT "%Parent" because "%Child" does not exist.')
      )
