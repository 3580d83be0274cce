  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT
  when (
    %NotnullFK(newrows," is not null"," and") and
    not exists (
      select * from %Parent
      where %JoinFKPK(newrows,%Parent," = "," and")
    )
  )
    (error)
  for each row
