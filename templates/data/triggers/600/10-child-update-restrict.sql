  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT */
  if %ForEachFKAtt(" and ") { n%AttFieldName is not null } then
    select count(*) into :numrows
      from %Parent
      where
        %ForEachFKAtt(" and ") { %Parent.%ParentAtt = :n%AttFieldName };
    if numrows = 0 then
      raise error 30007
        'Cannot UPDATE "%Child" because "%Parent" does not exist.';
    endif;
  endif;
