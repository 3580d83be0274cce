    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE SET NULL */
    update %Child
      set
        /* %%SetFK(%Child,NULL) */
        %SetFK(%Child,NULL)
      from %Child,deleted
      where
        /* %%JoinFKPK(%Child,deleted," = "," and") */
        %JoinFKPK(%Child,deleted," = "," and")