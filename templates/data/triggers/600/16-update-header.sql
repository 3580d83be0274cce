create procedure p%1Action_%27TableName (
  %ParamDecl(o,","),
  %ParamDecl(n,",")
) as
/* Qorva Builtin %Datetime */
/* %Action procedure on %TableName */
declare
  numrows integer not null;
begin
