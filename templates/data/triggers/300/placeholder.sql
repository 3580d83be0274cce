/* Qorva Builtin %Datetime */
/* %Parent %VerbPhrase %Child ON @KIND@ */
/* Application specific.  Left out intentionally. */