create trigger %TriggerName %Actions(" ") on %TableName
  -- Qorva Builtin %Datetime
  -- Default body for %TriggerName on %TableName
  referencing old as old_%TableName new as new_%TableName
  for each row
    -- every relationship adds its triggered action after a comma
    when (1 = 0) (execute procedure qorva_raise_except(0, ''))
%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}
;
