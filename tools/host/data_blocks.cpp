// The catalogue's data blocks as records: which kind a block is follows from
// its identifier (qorva/appres_ids.h); the records are read with the codec of
// qorva/appres_data.h.
#include "data_blocks.h"

#include <qorva/appres_data.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host.h"

namespace host {
namespace {

// Turns one raw resource block into a readable listing on standard output. PrintDataBlock asks
// PrinterOf for the printer that suits the block's name and hands it the bytes. A printer checks
// or decodes the whole block before its first output line, so a false result means nothing was
// printed. The two kinds of failure stay apart: a name without a printer makes PrintDataBlock
// return false, while a printer that fails leads to a notice and still returns true.
const char *ColumnKind(WORD kind) {
  switch (kind) {
    case SERVER_KIND_NUMERIC:
      return "numeric";
    case SERVER_KIND_CHARACTER:
      return "character";
    case SERVER_KIND_MEMO:
      return "memo";
    default:
      return "other";
  }
}

bool PrintPreset(const std::vector<uint8_t> &b) {
  appres::Preset p;
  if (!appres::ReadPreset(b.data(), b.size(), &p)) return false;
  std::printf("  report preset %s, title %s, %zu option records, then %s\n", Quote(p.name).c_str(),
              Quote(p.title).c_str(), p.options.size(), p.after_end ? "the word 1" : "zeros");
  std::printf("    control  group  enable check third\n");
  for (const REPORT_PRESET_OPTION &o : p.options)
    std::printf("    %7u  %5u  %6u %5u %5u\n", o.control, o.group, o.enable, o.check, o.third);
  return true;
}

bool PrintDefinition(const std::vector<uint8_t> &b) {
  std::vector<appres::ExportColumn> columns;
  if (!appres::ReadExportDefinition(b.data(), b.size(), &columns)) return false;
  std::printf("  model-export table definition, %zu columns\n", columns.size());
  // Width and decimals are joined by a point, so a width of 10 with 2 decimals shows as " 10.2". A
  // value kind other than EXPORT_VALUE_NUMBER is shown as text.
  for (const appres::ExportColumn &c : columns)
    std::printf("    %-36s %-6s %-9s %3u.%u\n", c.name.c_str(),
                c.head.value_kind == EXPORT_VALUE_NUMBER ? "number" : "text", ColumnKind(c.head.kind), c.head.width,
                c.head.decimals);
  return true;
}

bool PrintEvents(const std::vector<uint8_t> &b) {
  std::vector<std::string> texts;
  if (!appres::ReadTextList(b.data(), b.size(), &texts)) return false;
  std::printf("  %zu texts\n", texts.size());
  for (const std::string &t : texts) std::printf("    %s\n", Quote(t).c_str());
  return true;
}

bool PrintKinds(const std::vector<uint8_t> &b) {
  std::vector<appres::TemplateKind> kinds;
  if (!appres::ReadTemplateKinds(b.data(), b.size(), &kinds)) return false;
  std::printf("  %zu template kinds\n", kinds.size());
  for (const appres::TemplateKind &k : kinds) std::printf("    %5u  %s\n", k.code, Quote(k.name).c_str());
  return true;
}

// The script's lines, each ended by a line feed; empty lines stay empty.
bool PrintScript(const std::vector<uint8_t> &b) {
  // The script ends at the first zero byte and whatever follows is ignored; a block without one
  // counts as cut short.
  const void *end = std::memchr(b.data(), 0, b.size());
  if (!end) return false;
  const std::string text(reinterpret_cast<const char *>(b.data()),
                         static_cast<size_t>(static_cast<const uint8_t *>(end) - b.data()));
  std::printf("  xBase script\n");
  // For "a\n\nb" the passes start at 0, 2 and 3 and give "a", an empty line and "b". A line feed
  // at the very end adds no extra empty line.
  for (size_t at = 0; at < text.size();) {
    size_t line_end = text.find('\n', at);
    if (line_end == std::string::npos) line_end = text.size();
    const std::string line = text.substr(at, line_end - at);
    std::printf(line.empty() ? "\n" : "    %s\n", line.c_str());
    at = line_end + 1;
  }
  return true;
}

using Printer = bool (*)(const std::vector<uint8_t> &);

// The printer of a block of the catalogue, by its identifier; null for a
// name that is none of its data blocks.
Printer PrinterOf(LPCSTR name) {
  // An integer identifier is not a pointer to text, so it must be ruled out before strcmp reads
  // the name.
  if (!IS_INTRESOURCE(name)) return std::strcmp(name, IDR_EXPORT_TRIGGER_TEMPLATE) == 0 ? PrintDefinition : nullptr;
  const WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
  // Only every tenth identifier is a preset: IDR_PRESET_FIRST + 20 matches, while + 25 falls
  // through to the tests below.
  if (id >= IDR_PRESET_FIRST && id <= IDR_PRESET_LAST && (id - IDR_PRESET_FIRST) % 10 == 0) return PrintPreset;
  if (id >= IDR_EXPORT_FIRST && id <= IDR_EXPORT_LAST) return PrintDefinition;
  switch (id) {
    case IDR_EVENT_LIST:
      return PrintEvents;
    case IDR_TEMPLATE_KIND_LIST:
      return PrintKinds;
    case IDR_INDEX_SCRIPT_SINGLE:
    case IDR_INDEX_SCRIPT_COMPOUND:
    case IDR_INDEX_SCRIPT_SINGLE_C:
    case IDR_RI_DICTIONARY_SCRIPT:
      return PrintScript;
    default:
      return nullptr;
  }
}

}  // namespace

bool PrintDataBlock(LPCSTR name, const std::vector<uint8_t> &bytes) {
  const Printer print = PrinterOf(name);
  if (!print) return false;
  if (!print(bytes)) std::printf("  the block is cut short\n");
  return true;
}

}  // namespace host
