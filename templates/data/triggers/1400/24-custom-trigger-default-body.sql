create trigger %TriggerName after %Actions(" ") on %TableName
  -- Qorva Builtin %Datetime
  -- Default body for %TriggerName on %TableName
  referencing old as oldrows new as newrows
%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}
;
