  -- Qorva Entity Stored Procedure %Datetime
  create procedure sp_%EntityName()%TemplateName as
    %PKDecl(,@)
  begin
  end
go
