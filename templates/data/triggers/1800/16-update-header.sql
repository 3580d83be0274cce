create trigger t%1Action_%27TableName after %Action on %TableName
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin %Datetime
-- %Action trigger on %TableName
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
