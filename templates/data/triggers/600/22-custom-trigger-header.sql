create procedure %TriggerName (
  %ParamDecl(o,","),
  %ParamDecl(n,",")
) as
/* Qorva Builtin %Datetime */
/* Custom procedure %TriggerName on %TableName */
declare
  numrows integer not null;
begin
