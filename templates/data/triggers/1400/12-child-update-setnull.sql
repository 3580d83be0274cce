  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL
  when (
    not exists (
      select * from %Parent
      where %JoinFKPK(newrows,%Parent," = "," and")
    )
  )
    (update %Child
       set %SetFK(%Child,NULL)
       where %JoinPKPK(%Child,newrows," = "," and"))
  for each row
