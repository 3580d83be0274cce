  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT
  If %ForEachFKAtt(" OR ") { o%17ParentAtt != n%17ParentAtt }
    Call SqlImmediate('SELECT COUNT(*) FROM %Child WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17ParentAtt } INTO :nCount')
    If nCount > 0
      Return 386
