  /* Qorva Builtin %Datetime */
  /* %Parent %VerbPhrase %Child ON CHILD DELETE CASCADE */
  delete from %Parent
    where
      %ForEachFKAtt(" and ") { %Parent.%ParentAtt = :o%AttFieldName } and
      not exists (
        select * from %Child
        where
          /* %%JoinFKPK(%Child,%Parent," = "," and") */
          %JoinFKPK(%Child,%Parent," = "," and")
      );
