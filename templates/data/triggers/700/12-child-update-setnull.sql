  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL
  Call SqlImmediate('SELECT COUNT(*) FROM %Parent WHERE %ForEachFKAtt(" AND ") { %ParentAtt = :n%17AttFieldName } INTO :nCount')
  If nCount = 0
    Call SqlImmediate('UPDATE %Child SET %SetFK(%Child,NULL) WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :n%17AttFieldName }')
