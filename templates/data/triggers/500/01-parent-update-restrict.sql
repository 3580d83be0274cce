  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT */
  if
    /* %%JoinPKPK(:%Old,:%New," <> "," or ") */
    %JoinPKPK(:%Old,:%New," <> "," or ")
  then
    select count(*) into numrows
      from %Child
      where
        /*  %%JoinFKPK(%Child,:%Old," = "," and") */
        %JoinFKPK(%Child,:%Old," = "," and");
    if (numrows > 0)
    then
      raise_application_error(
        -20005,
        'Cannot UPDATE "%Parent" because "%Child" exists.'
      );
    end if;
  end if;
