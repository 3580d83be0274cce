  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL
  if
    -- %%JoinPKPK(oldrows,newrows," <> "," or ")
    %JoinPKPK(oldrows,newrows," <> "," or ")
  then
    update %Child
      set %SetFK(%Child,NULL)
      where
        -- %%JoinFKPK(%Child,oldrows," = "," and")
        %JoinFKPK(%Child,oldrows," = "," and");
  end if;
