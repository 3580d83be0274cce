create trigger %TriggerName %Fire %Actions(", ") on %TableName
! Qorva Builtin %Datetime
! Custom trigger %TriggerName on %TableName
referencing old as o new as n
(execute inline (%Atts(",",,o.),%Atts(",",,n.))
procedure: p%TriggerName static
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
