create trigger %TriggerName after %Actions(", ") on %TableName
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin %Datetime
-- Default body for %TriggerName on %TableName
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
  declare parent_delrstrct_err exception for sqlstate 'Parent Delete Restrict';
  declare child_delrstrct_err exception for sqlstate 'Child Delete Restrict';
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}
-- Qorva Builtin %Datetime 
end;
