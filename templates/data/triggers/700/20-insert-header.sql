create trigger t%1Action_%15TableName after %Action on %TableName
! Qorva Builtin %Datetime
! %Action trigger on %TableName
referencing new as n
(execute inline (%Atts(",",,n.))
procedure: p%1Action_%15TableName static
parameters
%ForEachAtt(,"") {
  %AttDatatype: n%17AttFieldName
}
local variables
  Number: nCount
  Number: nParents
actions
