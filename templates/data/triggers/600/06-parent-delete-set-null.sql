  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT DELETE SET NULL */
  update %Child
    set %SetFK(%Child,NULL)
    where
      %ForEachFKAtt(" and ") { %Child.%AttFieldName = :o%ParentAtt };
