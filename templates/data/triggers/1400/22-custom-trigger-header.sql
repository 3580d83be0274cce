create trigger %TriggerName %Fire %Actions(" ") on %TableName
  -- Qorva Builtin %Datetime
  -- Custom trigger %TriggerName on %TableName
  %RefClause
