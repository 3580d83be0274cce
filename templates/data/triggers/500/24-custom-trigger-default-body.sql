create trigger %TriggerName after %Actions(" or ") on %TableName for each row
-- Qorva Builtin %Datetime
-- Default body for %TriggerName on %TableName
declare numrows INTEGER;
begin
%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}
-- Qorva Builtin %Datetime
end;
/
