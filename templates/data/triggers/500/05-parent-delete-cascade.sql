    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE */
    delete from %Child
      where
        /*  %%JoinFKPK(%Child,:%Old," = "," and") */
        %JoinFKPK(%Child,:%Old," = "," and");
