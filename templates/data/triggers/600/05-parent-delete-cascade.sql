  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE */
  delete from %Child
    where
      %ForEachFKAtt(" and ") { %Child.%AttFieldName = :o%ParentAtt };
