  /* Qorva Builtin %Datetime */
  return
error:
    raiserror @errno @errmsg
    rollback transaction
end
go
