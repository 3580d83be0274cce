DROP MACRO %ProcedureName ;
