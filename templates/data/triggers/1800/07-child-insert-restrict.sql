  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD INSERT RESTRICT
  if
    -- %%NotnullFK(newrows," is not null"," and")
    %NotnullFK(newrows," is not null"," and") and
    not exists (
      select * from %Parent
      where
        -- %%JoinFKPK(newrows,%Parent," = "," and")
        %JoinFKPK(newrows,%Parent," = "," and")
    )
  then
    signal child_insrstrct_err;
  end if;
