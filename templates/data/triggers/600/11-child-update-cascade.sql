  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD UPDATE CASCADE */
  if %ForEachFKAtt(" and ") { n%AttFieldName is not null } then
    select count(*) into :numrows
      from %Parent
      where
        %ForEachFKAtt(" and ") { %Parent.%ParentAtt = :n%AttFieldName };
    if numrows = 0 then
      insert into %Parent (%ForEachFKAtt(", ") { %ParentAtt })
        values (%ForEachFKAtt(", ") { :n%AttFieldName });
    endif;
  endif;
