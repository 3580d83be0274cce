  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT
  when (
    (%JoinPKPK(oldrows,newrows," <> "," or ")) and
    exists (
      select * from %Child
      where %JoinFKPK(%Child,oldrows," = "," and")
    )
  )
    (error)
  for each row
