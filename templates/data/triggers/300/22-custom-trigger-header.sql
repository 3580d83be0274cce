create trigger %TriggerName on %TableName for %Actions(",") as
/* Qorva Builtin %Datetime */
/* Custom trigger %TriggerName on %TableName */