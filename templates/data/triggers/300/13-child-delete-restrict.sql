    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD DELETE RESTRICT */
    if exists (
      select * from deleted,%Parent
      where
        /* %%JoinFKPK(deleted,%Parent," = "," and") */
        %JoinFKPK(deleted,%Parent," = "," and") and
        not exists (
          select * from %Child
          where
            /* %%JoinFKPK(%Child,%Parent," = "," and") */
            %JoinFKPK(%Child,%Parent," = "," and")
        )
    )
    begin
      select @errno  = 30010,
             @errmsg = 'Cannot DELETE last "%Child" because "%Parent" exists.'
      goto error
    end