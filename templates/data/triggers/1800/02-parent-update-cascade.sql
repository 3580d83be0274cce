  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE
  if
    -- %%JoinPKPK(oldrows,newrows," <> "," or ")
    %JoinPKPK(oldrows,newrows," <> "," or ")
  then
    update %Child
      set %ForEachFKAtt(", ") { %AttFieldName = newrows.%ParentAtt }
      where
        -- %%JoinFKPK(%Child,oldrows," = "," and")
        %JoinFKPK(%Child,oldrows," = "," and");
  end if;
