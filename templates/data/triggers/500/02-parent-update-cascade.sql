  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON PARENT UPDATE CASCADE */
  if
    /* %%JoinPKPK(:%Old,:%New," <> "," or ") */
    %JoinPKPK(:%Old,:%New," <> "," or ")
  then
    update %Child
      set %ForEachFKAtt(",") { %AttFieldName = :%New.%ParentAtt }
      where
        /*  %%JoinFKPK(%Child,:%Old," = "," and") */
        %JoinFKPK(%Child,:%Old," = "," and");
  end if;
