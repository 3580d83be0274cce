  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE
  Call SqlImmediate('DELETE FROM %Child WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17ParentAtt }')
