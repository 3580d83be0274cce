  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL */
  select count(*) into numrows
    from %Parent
    where
      /* %%JoinFKPK(:%New,%Parent," = "," and") */
      %JoinFKPK(:%New,%Parent," = "," and");
  if (numrows = 0)
  then
    update %Child
      set
        /* %%SetFK(%Child,NULL) */
        %SetFK(%Child,NULL)
      where
        /* %%JoinPKPK(%Child,:%New," = "," and") */
        %JoinPKPK(%Child,:%New," = "," and");
  end if;
