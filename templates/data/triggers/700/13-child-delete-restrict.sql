  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT
  ! The trigger runs before the delete: the row being deleted is still counted.
  Call SqlImmediate('SELECT COUNT(*) FROM %Child WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17AttFieldName } INTO :nCount')
  Call SqlImmediate('SELECT COUNT(*) FROM %Parent WHERE %ForEachFKAtt(" AND ") { %ParentAtt = :o%17AttFieldName } INTO :nParents')
  If nCount = 1 AND nParents > 0
    Return 2000
