    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT */
    select count(*) into numrows
      from %Child
      where
        /*  %%JoinFKPK(%Child,:%Old," = "," and") */
        %JoinFKPK(%Child,:%Old," = "," and");
    if (numrows > 0)
    then
      raise_application_error(
        -20001,
        'Cannot DELETE "%Parent" because "%Child" exists.'
      );
    end if;
