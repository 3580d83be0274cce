  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD UPDATE CASCADE
  when (
    %NotnullFK(newrows," is not null"," and") and
    not exists (
      select * from %Parent
      where %JoinFKPK(newrows,%Parent," = "," and")
    )
  )
    (insert into %Parent (%ForEachFKAtt(", ") { %ParentAtt })
       values (%ForEachFKAtt(", ") { newrows.%AttFieldName }))
  for each row
