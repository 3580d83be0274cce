// The sample model that qorva-host's export command writes: a small order
// entry diagram (customers, their orders and the orders' lines) as the rows
// of every table of the model export, one list of tables for both sets of
// APPRES2's model-export table definitions.
#pragma once
#include <win16.h>

#include <vector>

namespace host {

struct ModelTable {
  const char *name;        // the table's file: <name>.DBF in the xBase set, <name>.TXT in the long-name set
  LPCSTR long_definition;  // APPRES2's long-name definition, or null when the table is only in the xBase set
  WORD xbase_definition;   // APPRES2's xBase definition, or 0 when the table is only in the long-name set
  // Each row's values in the definitions' column order, as text; a column
  // that takes a number takes the decimal value.
  std::vector<std::vector<const char *>> rows;
};

// Every table of the model, in export order.
const std::vector<ModelTable> &SampleModel();

}  // namespace host
