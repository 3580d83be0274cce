  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL
  when (%JoinPKPK(oldrows,newrows," <> "," or "))
    (update %Child
       set %SetFK(%Child,NULL)
       where %JoinFKPK(%Child,oldrows," = "," and"))
  for each row
