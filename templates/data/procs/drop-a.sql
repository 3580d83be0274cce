/* Qorva drop procedure by name */
drop %ProcedureType %ProcedureName ;
