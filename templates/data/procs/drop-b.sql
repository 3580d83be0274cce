/* Qorva drop procedure by name */
if exists 
     (select * from sysobjects where id = object_id('%ProcedureName'))
drop %ProcedureType %ProcedureName
go
