    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT */
    select count(*) into numrows
      from %Parent
      where
        /* %%JoinFKPK(:%Old,%Parent," = "," and") */
        %JoinFKPK(:%Old,%Parent," = "," and") and
        not exists (
          select * from %Child
          where
            /* %%JoinFKPK(%Child,%Parent," = "," and") */
            %JoinFKPK(%Child,%Parent," = "," and")
        );
    if (numrows > 0)
    then
      raise_application_error(
        -20010,
        'Cannot DELETE last "%Child" because "%Parent" exists.'
      );
    end if;
