create trigger %TriggerName %Fire %Actions(" or ") on %TableName
%RefClause
for each row
-- Qorva Builtin %Datetime
-- Custom trigger %TriggerName on %TableName
