// The data blocks of APPRES and APPRES2 shown as their records, for
// qorva-host rc: report presets, the event list, the template kind list,
// model-export table definitions and the xBase scripts.
#pragma once
#include <win16.h>

#include <cstdint>
#include <vector>

namespace host {

// Prints the block of APPRES or APPRES2 named `name` as its records and
// returns true; false, printing nothing, when the name is not one of the
// catalogue's data blocks. A block cut short is said so.
bool PrintDataBlock(LPCSTR name, const std::vector<uint8_t> &bytes);

}  // namespace host
