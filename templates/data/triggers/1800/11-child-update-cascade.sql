  -- Qorva Builtin %Datetime
  -- %Parent %VerbPhrase %Child ON CHILD UPDATE CASCADE
  if
    %NotnullFK(newrows," is not null"," and") and
    not exists (
      select * from %Parent
      where %JoinFKPK(newrows,%Parent," = "," and")
    )
  then
    insert into %Parent (%ForEachFKAtt(", ") { %ParentAtt })
      values (%ForEachFKAtt(", ") { newrows.%AttFieldName });
  end if;
