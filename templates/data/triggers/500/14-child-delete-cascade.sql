    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE */
    delete from %Parent
      where
        /* %%JoinFKPK(:%Old,%Parent," = "," and") */
        %JoinFKPK(:%Old,%Parent," = "," and") and
        not exists (
          select * from %Child
          where
            /* %%JoinFKPK(%Child,%Parent," = "," and") */
            %JoinFKPK(%Child,%Parent," = "," and")
        );
