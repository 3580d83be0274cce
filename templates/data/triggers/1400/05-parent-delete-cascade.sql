  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE
    (delete from %Child
       where %JoinFKPK(%Child,oldrows," = "," and"))
  for each row
