create trigger t%1Action_%15TableName %Action on %TableName
  -- Qorva Builtin %Datetime
  -- %Action trigger on %TableName
  referencing old as old_%TableName new as new_%TableName
  for each row
    -- every relationship adds its triggered action after a comma
    when (1 = 0) (execute procedure qorva_raise_except(0, ''))
