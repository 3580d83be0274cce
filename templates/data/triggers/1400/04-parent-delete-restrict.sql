  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT
  when (
    exists (
      select * from %Child
      where %JoinFKPK(%Child,oldrows," = "," and")
    )
  )
    (error)
  for each row
