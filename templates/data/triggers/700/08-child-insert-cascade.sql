  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON CHILD INSERT CASCADE
  If %ForEachFKAtt(" AND ") { NOT SalIsNull(n%17AttFieldName) }
    Call SqlImmediate('SELECT COUNT(*) FROM %Parent WHERE %ForEachFKAtt(" AND ") { %ParentAtt = :n%17AttFieldName } INTO :nCount')
    If nCount = 0
      Call SqlImmediate('INSERT INTO %Parent (%ForEachFKAtt(", ") { %ParentAtt }) VALUES (%ForEachFKAtt(", ") { :n%17AttFieldName })')
