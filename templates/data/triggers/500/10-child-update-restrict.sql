  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD UPDATE RESTRICT */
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
    raise_application_error(
      -20007,
      'Cannot UPDATE "%Child" because "%Parent" does not exist.'
    );
  end if;
