create trigger %TriggerName on %TableName for %Actions(",") as
/* Qorva Builtin %Datetime */
/* Default body for %TriggerName on %TableName */
begin
  declare  @numrows int,
           @nullcnt int,
           @validcnt int,
           %PKDecl(@ins,","),
           @errno   int,
           @errmsg  varchar(255)

  select @numrows = @@rowcount

%ForEachChildRel() {
  %RelTemplate
}
%ForEachParentRel() {
  %RelTemplate
}

  /* Qorva Builtin %Datetime */
  return
error:
    raiserror @errno @errmsg
    rollback transaction
end
go
