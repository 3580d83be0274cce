  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT
  Call SqlImmediate('SELECT COUNT(*) FROM %Child WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17ParentAtt } INTO :nCount')
  If nCount > 0
    Return 383
