create trigger %TriggerName %Fire %Actions(", ") on %TableName
%RefClause
for each row
-- Qorva Builtin %Datetime
-- Custom trigger %TriggerName on %TableName
