  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE */
  if %ForEachFKAtt(" or ") { o%ParentAtt <> n%ParentAtt } then
    update %Child
      set %ForEachFKAtt(", ") { %AttFieldName = :n%ParentAtt }
      where
        %ForEachFKAtt(" and ") { %Child.%AttFieldName = :o%ParentAtt };
  endif;
