create trigger t%1Action_%27TableName before %Action on %TableName
  -- Qorva Builtin %Datetime
  -- %Action trigger on %TableName
  referencing old as oldrows
