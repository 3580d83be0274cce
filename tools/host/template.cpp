// qorva-host template ID: loads TEMPLIB by module name and prints one of its
// resources decoded (family header, template record, macro help, scope
// table, scope-bit help or datatype map).
#include <qorva/templib.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host.h"

namespace {

// One text as indented lines: CR LF ends a line; other control bytes are
// written as \xNN so stray line ends and tabs stay visible.
void PrintText(const char *text, FILE *out) {
  std::string line = "    ";
  for (const char *p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // Only the pair ends a line: a lone CR or LF falls through to the escape branch and prints as
    // \x0D or \x0A. Looking at p[1] stays inside the string, because at the last character it is
    // the terminating zero.
    if (c == '\r' && p[1] == '\n') {
      std::fprintf(out, "%s\n", line.c_str());
      line = "    ";
      ++p;
    } else if (c < 0x20 || c > 0x7E) {
      char esc[8];
      // c is unsigned, so a byte such as 0xE9 gives \xE9 with exactly two digits; the four
      // characters and the terminator fit in esc.
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      line += esc;
    } else {
      line += static_cast<char>(c);
    }
  }
  // 4 is the length of the indent, so text that is empty or ends in CR LF adds no blank last line.
  // An empty line inside the text is still printed, as the bare indent.
  if (line.size() > 4) std::fprintf(out, "%s\n", line.c_str());
}

void PrintTemplate(const void *data, uint32_t size, FILE *out) {
  TemplibTemplate t;
  if (!templib_read_template(data, size, &t)) {
    std::fprintf(out, "malformed template record\n");
    return;
  }
  std::fprintf(out, "name:\n");
  PrintText(t.name, out);
  std::fprintf(out, "code: %u\nbody (%u bytes):\n", t.code, t.body_length);
  PrintText(t.body, out);
}

void PrintHelp(const void *data, uint32_t size, FILE *out) {
  TemplibHelp h;
  uint32_t at = 0;
  int r;
  // The reader returns 1 for a record and 0 at the end of the list; any other result is reported
  // as malformed. The offset moves on only after a good record, so the message below names the
  // start of the one that failed.
  while ((r = templib_read_help(data, size, at, &h)) == 1) {
    std::fprintf(out, "%u %s\n  call form: %s\n  example: %s\n  help:\n", h.index, h.name, h.call_form, h.example);
    PrintText(h.help_text, out);
    at = h.next;
  }
  if (r == 0)
    std::fprintf(out, "end %u\n", h.index);
  else
    std::fprintf(out, "malformed help record at offset %u\n", at);
}

void PrintScope(const void *data, uint32_t size, FILE *out) {
  TemplibScopePair pair;
  for (uint32_t i = 0; templib_read_scope_pair(data, size, i, &pair); ++i) {
    std::fprintf(out, "%u %u\n", pair.index, pair.mask);
    // The pair with this index is the last one and is printed before the loop stops; a failed read
    // also ends the loop.
    if (pair.index == TEMPLIB_MACRO_COUNT) break;
  }
}

void PrintScopeHelp(const void *data, uint32_t size, FILE *out) {
  TemplibScopeHelp h;
  for (uint32_t at = 0; templib_read_scope_help(data, size, at, &h); at = h.next) {
    std::fprintf(out, "bit %u\n", h.bit);
    PrintText(h.text, out);
    if (h.bit == 16) break;
  }
}

void PrintMap(const void *data, uint32_t size, FILE *out) {
  TemplibMapRow row;
  uint32_t at = 0;
  // Rows are chained through row.next, which is read only after a row has decoded. A bad row
  // therefore ends the listing, as there is no offset to continue from.
  for (int i = 0; i < TEMPLIB_MAP_ROWS; ++i, at = row.next) {
    if (!templib_read_map_row(data, size, at, &row)) {
      std::fprintf(out, "malformed row %d\n", i);
      return;
    }
    std::fprintf(out, "%2d 0x%02X %s\n", i, row.flags, row.text);
  }
}

// Decodes `size` bytes of resource `id` and prints them to `out`.
void PrintResource(uint16_t id, const void *data, uint32_t size, FILE *out) {
  std::fprintf(out, "resource %u, %u bytes\n", id, size);
  // The id alone selects the decoder; the bytes are not examined to find their kind.
  switch (templib_resource_kind(id)) {
    case TEMPLIB_RES_HEADER:
      std::fprintf(out, "family header, names %u\n", templib_header_word(data, size));
      break;
    case TEMPLIB_RES_TEMPLATE:
      PrintTemplate(data, size, out);
      break;
    case TEMPLIB_RES_HELP:
      PrintHelp(data, size, out);
      break;
    case TEMPLIB_RES_SCOPE:
      PrintScope(data, size, out);
      break;
    case TEMPLIB_RES_SCOPE_HELP:
      PrintScopeHelp(data, size, out);
      break;
    case TEMPLIB_RES_MAP:
      PrintMap(data, size, out);
      break;
    case TEMPLIB_RES_NONE:
      std::fprintf(out, "not in the catalogue\n");
      break;
  }
}

int Template(const host::Args &args) {
  if (args.empty()) return host::BadArgument("template", "ID is missing");
  if (args.size() > 1) return host::BadArgument("template", "unexpected argument '" + args[1] + "'");
  const std::string &word = args[0];
  unsigned long id = std::strtoul(word.c_str(), nullptr, 10);
  // strtoul would read "12x" as 12 and accept a sign or leading blanks, so the digit test refuses
  // those. A number too big for unsigned long comes back as its maximum and fails the range test.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || id > 0xFFFF)
    return host::BadArgument("template", "'" + word + "' is not a resource number from 0 to 65535");
  win16::Library lib("TEMPLIB");
  if (!lib) {
    std::fprintf(stderr, "TEMPLIB could not be loaded (%u)\n", lib.error());
    return 1;
  }
  auto load = lib.Export<TEMPLIB_LOADTEMPLATE_PROC>("TEMPLIB_LOADTEMPLATE");
  HGLOBAL handle = load ? load(0, static_cast<WORD>(id)) : 0;
  // The size comes from the library's own resource directory: the handle
  // alone does not tell the stored length.
  HRSRC found = FindResource(lib.handle(), MAKEINTRESOURCE(id), RT_RCDATA);
  const void *data = handle ? LockResource(handle) : nullptr;
  int status = 0;
  // A missing export leaves handle at 0 and data null, so it ends here too.
  if (!data || !found) {
    std::fprintf(stderr, "TEMPLIB has no resource %lu\n", id);
    status = 1;
  } else {
    PrintResource(static_cast<uint16_t>(id), data, SizeofResource(lib.handle(), found), stdout);
  }
  // Released only after printing, since data points into the locked resource, and outside the
  // branch above so that a handle whose directory entry was not found is freed as well.
  if (handle) {
    UnlockResource(handle);
    FreeResource(handle);
  }
  return status;
}

const host::Register kRegistered({"template", "ID", "print one template, help, scope or map resource decoded",
                                  Template});

}  // namespace
