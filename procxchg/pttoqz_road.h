// The qorva-host road of PTTOQZ:
//   qorva-host ptx FILE [--write OUT]
// loads PTTOQZ by module name through the Windows layer, reads FILE and
// prints its activities, arrows, entities, attributes and association index
// in each key order; with --write it writes the document back to OUT.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace pttoqz_road {

extern const char kUsage[];

// args: the words after "ptx". Returns the exit status: 0 done, 1 the
// module could not be loaded or the read or the write failed (the user has
// been shown why), 2 bad arguments.
int Run(const std::vector<std::string> &args, std::FILE *out);

}  // namespace pttoqz_road
