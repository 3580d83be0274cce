    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT
    , when (
        (select count(*) from %Child
          where %JoinFKPK(%Child,old_%TableName," = "," and")) > 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot DELETE "%Parent" because "%Child" exists.')
      )
