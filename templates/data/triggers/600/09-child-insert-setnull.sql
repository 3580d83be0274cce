  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD INSERT SETNULL */
  select count(*) into :numrows
    from %Parent
    where
      %ForEachFKAtt(" and ") { %Parent.%ParentAtt = :n%AttFieldName };
  if numrows = 0 then
    update %Child
      set %SetFK(%Child,NULL)
      where
        %ForEachFKAtt(" and ") { %Child.%AttFieldName = :n%AttFieldName };
  endif;
