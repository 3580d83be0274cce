  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT */
  select count(*) into numrows
    from %Child
    where
      /* %%JoinFKPK(%Child,:%New," = "," and") */
      %JoinFKPK(%Child,:%New," = "," and");
  if (numrows = 0)
  then
    raise_application_error(
      -20011,
      'Cannot INSERT "%Parent" because "%Child" does not exist.'
    );
  end if;
