    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT
    , when (
        %NotnullFK(new_%TableName," is not null"," and") and
        (select count(*) from %Parent
          where %JoinFKPK(new_%TableName,%Parent," = "," and")) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot UPDATE "%Child" because "%Parent" does not exist.')
      )
