  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT DELETE SET NULL
  update %Child
    set %SetFK(%Child,NULL)
    where
      -- %%JoinFKPK(%Child,oldrows," = "," and")
      %JoinFKPK(%Child,oldrows," = "," and");
