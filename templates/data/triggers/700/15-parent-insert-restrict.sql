  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT
  Call SqlImmediate('SELECT COUNT(*) FROM %Child WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :n%17ParentAtt } INTO :nCount')
  If nCount = 0
    Return 2000
