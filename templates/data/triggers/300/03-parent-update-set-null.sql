  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL */
  if
    /* %%ParentPK(" or",update) */
    %ParentPK(" or",update)
  begin
    update %Child
      set
        /* %%SetFK(%Child,NULL) */
        %SetFK(%Child,NULL)
      from %Child,deleted
      where
        /* %%JoinFKPK(%Child,deleted," = "," and") */
        %JoinFKPK(%Child,deleted," = "," and")
  end