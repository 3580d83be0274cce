  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE
  -- The trigger runs before the delete: the row being deleted is still there.
  when (
    (select count(*) from %Child
      where %ForEachFKAtt(" and ") { %AttFieldName = oldrows.%AttFieldName }) = 1
  )
    (delete from %Parent
       where %JoinFKPK(oldrows,%Parent," = "," and"))
  for each row
