) %Scope;
