  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD INSERT SETNULL */
  update %Child
    set
      /* %%SetFK(%Child,NULL) */
      %SetFK(%Child,NULL)
    from %Child,inserted
    where
      /* %%JoinPKPK(%Child,inserted," = "," and") */
      %JoinPKPK(%Child,inserted," = "," and") and
      not exists (
        select * from %Parent
        where
          /* %%JoinFKPK(inserted,%Parent," = "," and") */
          %JoinFKPK(inserted,%Parent," = "," and")
      )