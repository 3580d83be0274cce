  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE
  when (%JoinPKPK(oldrows,newrows," <> "," or "))
    (update %Child
       set %ForEachFKAtt(", ") { %AttFieldName = newrows.%ParentAtt }
       where %JoinFKPK(%Child,oldrows," = "," and"))
  for each row
