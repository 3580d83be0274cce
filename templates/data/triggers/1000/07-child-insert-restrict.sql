    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON CHILD INSERT RESTRICT
    , when (
        %NotnullFK(new_%TableName," is not null"," and") and
        (select count(*) from %Parent
          where %JoinFKPK(new_%TableName,%Parent," = "," and")) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot INSERT "%Child" because "%Parent" does not exist.')
      )
