// A form-generation job: the script read into steps, and the steps run
// against a client descriptor's members as the generator drives them.
#pragma once
#include <formsmith.h>

#include <string>
#include <string_view>
#include <vector>

namespace formsmith {

struct JobValue {
  VARTYPE type;  // VT_BSTR, VT_BOOL, VT_I2 or VT_I4
  std::string text;
  LONG number = 0;
};

struct JobStep {
  enum Kind { kForm, kControl, kProperty, kCode, kBind, kBindGrids } kind;
  int line;
  // form: its name; control: class, name, container (empty for the form);
  // property: its name; code: the text; bind: grid, data source.
  std::string first, second, third;
  JobValue value;  // a property's
};

// The steps of the script; false, with "line N: reason" in *error, when it
// does not read.
bool ReadJob(std::string_view script, std::vector<JobStep> *steps, std::string *error);

// Runs the steps against the client until one of its members fails, adding
// "MEMBER arguments -> status" to the log for each member called; true when
// every step succeeded. What the members hand out is released at the end.
bool RunJob(CCLNTDESC &client, const std::vector<JobStep> &steps, std::vector<std::string> *log);

}  // namespace formsmith
