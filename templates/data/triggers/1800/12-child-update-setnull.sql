  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD UPDATE SETNULL
  if not exists (
    select * from %Parent
    where %JoinFKPK(newrows,%Parent," = "," and")
  ) then
    update %Child
      set %SetFK(%Child,NULL)
      where %JoinPKPK(%Child,newrows," = "," and");
  end if;
