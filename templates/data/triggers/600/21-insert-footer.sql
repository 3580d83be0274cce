end;
create rule r%1Action_%27TableName after %Action into %TableName
/* Qorva Builtin %Datetime */
/* %Action rule on %TableName */
  execute procedure p%1Action_%27TableName (
    %ParamPass(n,new)
  );
