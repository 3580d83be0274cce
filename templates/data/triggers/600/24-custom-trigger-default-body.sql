create procedure p%29TriggerName (
  %ParamDecl(o,","),
  %ParamDecl(n,",")
) as
/* Qorva Builtin %Datetime */
/* Default body for %TriggerName on %TableName */
declare
  numrows integer not null;
begin
%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}
end;
create rule r%29TriggerName after %Actions(", ") on %TableName
/* Qorva Builtin %Datetime */
/* Default rule for %TriggerName on %TableName */
  execute procedure p%29TriggerName (
    %ParamPass(o,old),
    %ParamPass(n,new)
  );
