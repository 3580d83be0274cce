  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT */
  select count(*) into :numrows
    from %Parent
    where
      %ForEachFKAtt(" and ") { %Parent.%ParentAtt = :o%AttFieldName } and
      not exists (
        select * from %Child
        where
          /* %%JoinFKPK(%Child,%Parent," = "," and") */
          %JoinFKPK(%Child,%Parent," = "," and")
      );
  if numrows > 0 then
    raise error 30010
      'Cannot DELETE last "%Child" because "%Parent" exists.';
  endif;
