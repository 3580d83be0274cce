create trigger t%1Action_%27TableName after %Action on %TableName
referencing new as newrows
for each row
-- Qorva Builtin %Datetime
-- %Action trigger on %TableName
begin
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
