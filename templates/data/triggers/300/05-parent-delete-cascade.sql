    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE */
    delete %Child
      from %Child,deleted
      where
        /*  %%JoinFKPK(%Child,deleted," = "," and") */
        %JoinFKPK(%Child,deleted," = "," and")