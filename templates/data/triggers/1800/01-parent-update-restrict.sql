  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT
  if
    -- %%JoinPKPK(oldrows,newrows," <> "," or ")
    %JoinPKPK(oldrows,newrows," <> "," or ")
  then
    if exists (
      select * from %Child
      where
        -- %%JoinFKPK(%Child,oldrows," = "," and")
        %JoinFKPK(%Child,oldrows," = "," and")
    ) then
      signal parent_updrstrct_err;
    end if;
  end if;
