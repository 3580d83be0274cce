end;
create rule r%1Action_%27TableName after %Action of %TableName
/* Qorva Builtin %Datetime */
/* %Action rule on %TableName */
  execute procedure p%1Action_%27TableName (
    %ParamPass(o,old),
    %ParamPass(n,new)
  );
