    -- Qorva Builtin %Datetime
    -- %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT
    , when (
        (select count(*) from %Parent
          where %JoinFKPK(old_%TableName,%Parent," = "," and")) > 0 and
        (select count(*) from %Child
          where %ForEachFKAtt(" and ") { %AttFieldName = old_%TableName.%AttFieldName }) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot DELETE last "%Child" because "%Parent" exists.')
      )
