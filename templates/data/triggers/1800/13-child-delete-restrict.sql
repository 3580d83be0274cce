  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT
  if exists (
    select * from %Parent
    where
      -- %%JoinFKPK(oldrows,%Parent," = "," and")
      %JoinFKPK(oldrows,%Parent," = "," and") and
      not exists (
        select * from %Child
        where %JoinFKPK(%Child,%Parent," = "," and")
      )
  ) then
    signal child_delrstrct_err;
  end if;
