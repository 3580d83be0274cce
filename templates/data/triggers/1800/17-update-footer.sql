-- Qorva Builtin %Datetime 
end;
