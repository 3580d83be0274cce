create trigger t%1Action_%15TableName after %Action on %TableName
! Qorva Builtin %Datetime
! %Action trigger on %TableName
referencing old as o new as n
(execute inline (%Atts(",",,o.),%Atts(",",,n.))
procedure: p%1Action_%15TableName static
parameters
%ForEachAtt(,"") {
  %AttDatatype: o%17AttFieldName
}
%ForEachAtt(,"") {
  %AttDatatype: n%17AttFieldName
}
local variables
  Number: nCount
  Number: nParents
actions
