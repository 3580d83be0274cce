  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT
  when (
    not exists (
      select * from %Child
      where %JoinFKPK(%Child,newrows," = "," and")
    )
  )
    (error)
  for each row
