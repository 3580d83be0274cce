  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE */
  if
    /* %%ParentPK(" or",update) */
    %ParentPK(" or",update)
  begin
    if @numrows = 1
    begin
      select %ForEachFKAtt(",") { @ins%ParentAtt = inserted.%ParentAtt }
        from inserted
      update %Child
        set %ForEachFKAtt(",") { %AttFieldName = @ins%ParentAtt }
        from %Child,deleted
        where
          /*  %%JoinFKPK(%Child,deleted," = "," and") */
          %JoinFKPK(%Child,deleted," = "," and")
    end
    else
    begin
      select @errno = 30006,
             @errmsg = 'Cannot cascade "%Parent" UPDATE to "%Child" because more than one row has been updated.'
      goto error
    end
  end