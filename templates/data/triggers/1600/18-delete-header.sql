TRIGGER PROCEDURE FOR DELETE OF %TableName.
/* Qorva Builtin %Datetime */
/* %Action trigger on %TableName */
