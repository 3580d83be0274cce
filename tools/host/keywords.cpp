// qorva-host keywords ID: loads SQLGRAM by module name and prints one keyword
// table decoded, each word with its token, through SQLTAB_FINDRESOURCE and
// SQLTAB_LOADRESOURCE as the modelling host's lexer reaches them.
#include <qorva/sqlgram.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host.h"

namespace {

// Prints the records of a table of `size` bytes; false at a malformed one.
bool PrintTable(const void *data, uint32_t size) {
  SqlgramKeyword k;
  uint32_t at = 0;
  int r;
  for (; (r = sqlgram_read_keyword(data, size, at, &k)) == 1; at = k.next)
    std::printf("%-17.*s %u\n", static_cast<int>(k.length), k.word, k.token);
  if (r < 0) {
    std::printf("malformed record at offset %u\n", at);
    return false;
  }
  std::printf("%-17s %u\n", "(any other word)", k.token);
  return true;
}

int Keywords(const host::Args &args) {
  if (args.empty()) return host::BadArgument("keywords", "ID is missing");
  if (args.size() > 1) return host::BadArgument("keywords", "unexpected argument '" + args[1] + "'");
  const std::string &word = args[0];
  unsigned long id = std::strtoul(word.c_str(), nullptr, 10);
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || id > 0xFFFF)
    return host::BadArgument("keywords", "'" + word + "' is not a resource number from 0 to 65535");
  win16::Library lib("SQLGRAM");
  SQLTAB_FINDRESOURCE_PROC find = nullptr;
  SQLTAB_LOADRESOURCE_PROC load = nullptr;
  if (!lib || !lib.Bind("SQLTAB_FINDRESOURCE", find) || !lib.Bind("SQLTAB_LOADRESOURCE", load)) {
    std::fprintf(stderr, "SQLGRAM could not be loaded (%u)\n", lib.error());
    return 1;
  }
  HRSRC found = find(0, MAKEINTRESOURCE(id), RT_RCDATA);
  HGLOBAL handle = found ? load(0, found) : 0;
  const void *data = handle ? LockResource(handle) : nullptr;
  int status = 0;
  if (!data) {
    std::fprintf(stderr, "SQLGRAM has no resource %lu\n", id);
    status = 1;
  } else {
    // The stored length comes from the library's resource directory.
    uint32_t size = SizeofResource(lib.handle(), found);
    std::printf("keyword table %lu, %u bytes\n", id, size);
    if (!PrintTable(data, size)) status = 1;
  }
  if (handle) {
    UnlockResource(handle);
    FreeResource(handle);
  }
  return status;
}

const host::Register kRegistered({"keywords", "ID", "print one SQLGRAM keyword table, each word with its token",
                                  Keywords});

}  // namespace
