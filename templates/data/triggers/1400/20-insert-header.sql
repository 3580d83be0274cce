create trigger t%1Action_%27TableName after %Action on %TableName
  -- Qorva Builtin %Datetime
  -- %Action trigger on %TableName
  referencing new as newrows
