  create MACRO %EntityName()%TemplateName as
    %PKDecl(,@)
  begin
  end
go
