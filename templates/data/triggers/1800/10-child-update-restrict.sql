  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT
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
    signal child_updrstrct_err;
  end if;
