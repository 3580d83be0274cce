  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE SET NULL */
  if
    /* %%JoinPKPK(:%Old,:%New," <> "," or ") */
    %JoinPKPK(:%Old,:%New," <> "," or ")
  then
    update %Child
      set
        /* %%SetFK(%Child,NULL) */
        %SetFK(%Child,NULL)
      where
        /* %%JoinFKPK(%Child,:%Old," = "," and") */
        %JoinFKPK(%Child,:%Old," = "," and");
  end if;
