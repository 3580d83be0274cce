end;
create rule r%1Action_%27TableName after %Action from %TableName
/* Qorva Builtin %Datetime */
/* %Action rule on %TableName */
  execute procedure p%1Action_%27TableName (
    %ParamPass(o,old)
  );
