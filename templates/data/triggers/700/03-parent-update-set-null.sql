  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL
  If %ForEachFKAtt(" OR ") { o%17ParentAtt != n%17ParentAtt }
    Call SqlImmediate('UPDATE %Child SET %SetFK(%Child,NULL) WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17ParentAtt }')
