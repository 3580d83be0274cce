  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL */
  if %ForEachFKAtt(" or ") { o%ParentAtt <> n%ParentAtt } then
    update %Child
      set %SetFK(%Child,NULL)
      where
        %ForEachFKAtt(" and ") { %Child.%AttFieldName = :o%ParentAtt };
  endif;
