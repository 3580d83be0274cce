/* Qorva Builtin %Datetime */

