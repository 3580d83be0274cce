  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT INSERT RESTRICT */
  if exists (
    select * from inserted
    where
      not exists (
        select * from %Child
        where
          /* %%JoinFKPK(%Child,inserted," = "," and") */
          %JoinFKPK(%Child,inserted," = "," and")
      )
  )
  begin
    select @errno  = 30011,
           @errmsg = 'Cannot INSERT "%Parent" because "%Child" does not exist.'
    goto error
  end