create trigger t%1Action_%27TableName on %TableName for %Action as
/* Qorva Builtin %Datetime */
/* %Action trigger on %TableName */
begin
  declare  @errno   int,
           @errmsg  varchar(255)