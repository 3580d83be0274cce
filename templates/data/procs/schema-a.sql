  /* Qorva Schema Stored Procedure %Datetime */
  create procedure sp_%TemplateName as
    %ParamDecl(,@)
  begin
  end
go
