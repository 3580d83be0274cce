  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT
  If %ForEachFKAtt(" AND ") { NOT SalIsNull(n%17AttFieldName) }
    Call SqlImmediate('SELECT COUNT(*) FROM %Parent WHERE %ForEachFKAtt(" AND ") { %ParentAtt = :n%17AttFieldName } INTO :nCount')
    If nCount = 0
      Return 382
