    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE SET NULL */
    update %Child
      set
        /* %%SetFK(%Child,NULL) */
        %SetFK(%Child,NULL)
      where
        /* %%JoinFKPK(%Child,:%Old," = "," and") */
        %JoinFKPK(%Child,:%Old," = "," and");
