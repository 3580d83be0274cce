TRIGGER PROCEDURE FOR WRITE OF %TableName.
/* Qorva Builtin %Datetime */
/* Default body for %TriggerName on %TableName */
DEFINE BUFFER old%TableName FOR %TableName.
FIND old%TableName WHERE ROWID(old%TableName) = ROWID(%TableName) NO-LOCK NO-ERROR.
%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}
/* Qorva Builtin %Datetime */

