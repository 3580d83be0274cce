create trigger t%1Action_%27TableName after %Action on %TableName
referencing old as oldrows
for each row
-- Qorva Builtin %Datetime
-- %Action trigger on %TableName
begin
  declare parent_delrstrct_err exception for sqlstate 'Parent Delete Restrict';
  declare child_delrstrct_err exception for sqlstate 'Child Delete Restrict';
