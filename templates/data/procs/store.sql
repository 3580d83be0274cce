  store sp_%TemplateName
  procedure sp_%TemplateName
  Actions
