  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE
  delete from %Child
    where
      -- %%JoinFKPK(%Child,oldrows," = "," and")
      %JoinFKPK(%Child,oldrows," = "," and");
