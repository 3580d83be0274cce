-- Qorva Builtin %Datetime
end;
/
