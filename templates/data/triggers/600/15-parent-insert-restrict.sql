  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT */
  select count(*) into :numrows
    from %Child
    where
      %ForEachFKAtt(" and ") { %Child.%AttFieldName = :n%ParentAtt };
  if numrows = 0 then
    raise error 30011
      'Cannot INSERT "%Parent" because "%Child" does not exist.';
  endif;
