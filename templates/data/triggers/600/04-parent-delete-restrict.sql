  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT */
  select count(*) into :numrows
    from %Child
    where
      %ForEachFKAtt(" and ") { %Child.%AttFieldName = :o%ParentAtt };
  if numrows > 0 then
    raise error 30001
      'Cannot DELETE "%Parent" because "%Child" exists.';
  endif;
