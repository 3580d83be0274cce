erase %ProcedureName ;
