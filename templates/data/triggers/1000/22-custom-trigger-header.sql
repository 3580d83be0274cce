create trigger %TriggerName %Actions(" ") on %TableName
  -- Qorva Builtin %Datetime
  -- Custom trigger %TriggerName on %TableName
  %RefClause
  for each row
