create trigger t%1Action_%15TableName before %Action on %TableName
! Qorva Builtin %Datetime
! %Action trigger on %TableName
referencing old as o
(execute inline (%Atts(",",,o.))
procedure: p%1Action_%15TableName static
parameters
%ForEachAtt(,"") {
  %AttDatatype: o%17AttFieldName
}
local variables
  Number: nCount
  Number: nParents
actions
