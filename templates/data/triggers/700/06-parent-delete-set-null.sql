  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT DELETE SET NULL
  Call SqlImmediate('UPDATE %Child SET %SetFK(%Child,NULL) WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17ParentAtt }')
