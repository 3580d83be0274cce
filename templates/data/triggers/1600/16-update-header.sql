TRIGGER PROCEDURE FOR WRITE OF %TableName.
/* Qorva Builtin %Datetime */
/* %Action trigger on %TableName */
DEFINE BUFFER old%TableName FOR %TableName.
FIND old%TableName WHERE ROWID(old%TableName) = ROWID(%TableName) NO-LOCK NO-ERROR.
