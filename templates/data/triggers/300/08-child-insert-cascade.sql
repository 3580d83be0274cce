  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD INSERT CASCADE */
  insert %Parent (%ParentPK(","))
    select distinct %ChildFK(",",,inserted.)
      from inserted
      where
        /* %%NotnullFK(inserted," is not null"," and") */
        %NotnullFK(inserted," is not null"," and") and
        not exists (
          select * from %Parent
          where
            /* %%JoinFKPK(inserted,%Parent) */
            %JoinFKPK(inserted,%Parent)
        )