create trigger t%1Action_%27TableName after %Action on %TableName for each row
-- Qorva Builtin %Datetime
-- %Action trigger on %TableName
declare numrows INTEGER;
begin
