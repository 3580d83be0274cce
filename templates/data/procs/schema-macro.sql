  CREATE MACRO %TemplateName as
    %ParamDecl(,@)
  begin
  end
go
