  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT
  if exists (
    select * from %Child
    where
      -- %%JoinFKPK(%Child,oldrows," = "," and")
      %JoinFKPK(%Child,oldrows," = "," and")
  ) then
    signal parent_delrstrct_err;
  end if;
