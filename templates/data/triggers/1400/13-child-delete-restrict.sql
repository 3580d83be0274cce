  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT
  -- The trigger runs before the delete: the row being deleted is still there.
  when (
    exists (
      select * from %Parent
      where %JoinFKPK(oldrows,%Parent," = "," and")
    ) and
    (select count(*) from %Child
      where %ForEachFKAtt(" and ") { %AttFieldName = oldrows.%AttFieldName }) = 1
  )
    (error)
  for each row
