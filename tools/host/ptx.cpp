// qorva-host ptx FILE [--write OUT]: reads a process-model exchange file
// through PTTOQZ, prints its contents and index orders, and writes it back.
#include <cstdio>

#include "host.h"
#include "pttoqz_road.h"

namespace {

int Ptx(const host::Args &args) { return pttoqz_road::Run(args, stdout); }

host::Register reg("ptx", pttoqz_road::kUsage, Ptx);

}  // namespace
