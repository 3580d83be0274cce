create trigger t%1Action_%27TableName after %Action on %TableName
  -- Qorva Builtin %Datetime
  -- %Action trigger on %TableName
  referencing old as oldrows new as newrows
