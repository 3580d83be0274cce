  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL */
  if
    /* %%ChildFK(" or",update) */
    %ChildFK(" or",update)
  begin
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
  end