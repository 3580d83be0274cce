  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT
  if not exists (
    select * from %Child
    where
      -- %%JoinFKPK(%Child,newrows," = "," and")
      %JoinFKPK(%Child,newrows," = "," and")
  ) then
    signal parent_insrstrct_err;
  end if;
