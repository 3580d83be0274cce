  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT */
  if %ForEachFKAtt(" or ") { o%ParentAtt <> n%ParentAtt } then
    select count(*) into :numrows
      from %Child
      where
        %ForEachFKAtt(" and ") { %Child.%AttFieldName = :o%ParentAtt };
    if numrows > 0 then
      raise error 30005
        'Cannot UPDATE "%Parent" because "%Child" exists.';
    endif;
  endif;
