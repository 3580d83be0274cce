TRIGGER PROCEDURE FOR CREATE OF %TableName.
/* Qorva Builtin %Datetime */
/* %Action trigger on %TableName */
