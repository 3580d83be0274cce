    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE RESTRICT */
    if exists (
      select * from deleted,%Child
      where
        /*  %%JoinFKPK(%Child,deleted," = "," and") */
        %JoinFKPK(%Child,deleted," = "," and")
    )
    begin
      select @errno  = 30001,
             @errmsg = 'Cannot DELETE "%Parent" because "%Child" exists.'
      goto error
    end