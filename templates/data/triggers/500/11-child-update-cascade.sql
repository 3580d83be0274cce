  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD UPDATE CASCADE */
  select count(*) into numrows
    from %Parent
    where
      /* %%JoinFKPK(:%New,%Parent," = "," and") */
      %JoinFKPK(:%New,%Parent," = "," and");
  if (
    /* %%NotnullFK(:%New," is not null"," and") */
    %NotnullFK(:%New," is not null"," and") and
    numrows = 0
  )
  then
    insert into %Parent (%ForEachFKAtt(",") { %ParentAtt })
      values (%ForEachFKAtt(",") { :%New.%AttFieldName });
  end if;
