  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE
  ! The trigger runs before the delete: the row being deleted is still counted.
  Call SqlImmediate('SELECT COUNT(*) FROM %Child WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17AttFieldName } INTO :nCount')
  If nCount = 1
    Call SqlImmediate('DELETE FROM %Parent WHERE %ForEachFKAtt(" AND ") { %ParentAtt = :o%17AttFieldName }')
