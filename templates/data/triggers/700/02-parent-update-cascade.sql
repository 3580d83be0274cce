  ! Qorva Builtin %Datetime
  ! %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE
  If %ForEachFKAtt(" OR ") { o%17ParentAtt != n%17ParentAtt }
    Call SqlImmediate('UPDATE %Child SET %ForEachFKAtt(", ") { %AttFieldName = :n%17ParentAtt } WHERE %ForEachFKAtt(" AND ") { %AttFieldName = :o%17ParentAtt }')
