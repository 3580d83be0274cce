  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE
  delete from %Parent
    where
      -- %%JoinFKPK(oldrows,%Parent," = "," and")
      %JoinFKPK(oldrows,%Parent," = "," and") and
      not exists (
        select * from %Child
        where %JoinFKPK(%Child,%Parent," = "," and")
      );
