  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD INSERT RESTRICT */
  if
    /* %%ChildFK(" or",update) */
    %ChildFK(" or",update)
  begin
    select @nullcnt = 0
    select @validcnt = count(*)
      from inserted,%Parent
        where
          /* %%JoinFKPK(inserted,%Parent) */
          %JoinFKPK(inserted,%Parent)
    select @nullcnt = count(*) from inserted where
      /* %%NotnullFK(inserted," is null"," and") */
      %NotnullFK(inserted," is null"," and")
    if @validcnt + @nullcnt != @numrows
    begin
      select @errno  = 30002,
             @errmsg = 'Cannot INSERT "%Child" because "%Parent" does not exist.'
      goto error
    end
  end