    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE */
    delete %Parent
      from %Parent,deleted
      where
        /* %%JoinFKPK(deleted,%Parent," = "," and") */
        %JoinFKPK(deleted,%Parent," = "," and") and
        not exists (
          select * from %Child
          where
            /* %%JoinFKPK(%Child,%Parent," = "," and") */
            %JoinFKPK(%Child,%Parent," = "," and")
        )