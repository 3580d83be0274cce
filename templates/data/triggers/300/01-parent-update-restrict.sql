  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE RESTRICT */
  if
    /* %%ParentPK(" or",update) */
    %ParentPK(" or",update)
  begin
    if exists (
      select * from deleted,%Child
      where
        /*  %%JoinFKPK(%Child,deleted," = "," and") */
        %JoinFKPK(%Child,deleted," = "," and")
    )
    begin
      select @errno  = 30005,
             @errmsg = 'Cannot UPDATE "%Parent" because "%Child" exists.'
      goto error
    end
  end