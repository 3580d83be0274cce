/*
 * Has the SQLGRAM library load its tables and opens them as two ParserTables, one for SQL and one
 * for model descriptions. The constructor binds the exports, measures each table from its index
 * resource, then loads and opens; a failure leaves its text in error_. The opened tables are views
 * of what the library loaded, so they are usable only until the destructor discards it.
 */
#include <sqlparse/sqlgram_sets.h>
#include <win16.h>
#include <win16/bytes.h>

namespace sqlparse {

namespace {

// The first index resource of each set; its eight tables follow in order.
constexpr uint16_t kFirstIndex[] = {SQLGRAM_SQL_FIRST_INDEX, SQLGRAM_MODEL_FIRST_INDEX};

}  // namespace

SqlgramSets::SqlgramSets(HINSTANCE resource_module) : lib_("SQLGRAM") {
  if (!lib_) {
    error_ = "SQLGRAM could not be loaded (" + std::to_string(lib_.error()) + ")";
    return;
  }
  if (!lib_.Bind("SQLTAB_LOAD_RESOURCES", load_) || !lib_.Bind("SQLTAB_DISCARD_RESOURCES", discard_) ||
      !lib_.Bind("SQLTAB_FINDRESOURCE", find_) || !lib_.Bind("SQLTAB_LOADRESOURCE", load_resource_) ||
      !lib_.Bind("SQLGRAM_SET_RC_HANDLE", set_rc_)) {
    error_ = std::string("SQLGRAM has no export ") + lib_.missing();
    return;
  }
  if (resource_module) set_rc_(resource_module);
  for (size_t i = 0; i < tables_.size(); ++i) {
    // With 8 tables to a set, i = 10 gives the second set's first index plus 2.
    uint16_t id = static_cast<uint16_t>(kFirstIndex[i / SQLGRAM_TABLES_PER_SET] + i % SQLGRAM_TABLES_PER_SET);
    list_[i] = {id, &tables_[i], 0};
    std::optional<uint32_t> length = IndexLength(id);
    // The tables are 16-bit words, so an odd byte count cannot be right.
    if (!length || *length % 2) {
      error_ = "index resource " + std::to_string(id) + " is missing or malformed";
      return;
    }
    lengths_[i] = *length;
  }
  load_(list_.data());
  loaded_ = list_[0].block_handle != 0;
  if (!loaded_) {
    error_ = "SQLTAB_LOAD_RESOURCES did not load the tables";
    return;
  }
  for (size_t set = 0; set < 2; ++set) {
    std::array<std::span<const int16_t>, SQLGRAM_TABLES_PER_SET> spans;
    for (size_t t = 0; t < spans.size(); ++t) {
      size_t i = set * SQLGRAM_TABLES_PER_SET + t;
      spans[t] = {reinterpret_cast<const int16_t *>(tables_[i]), lengths_[i] / 2};
    }
    TableSpans ts{spans[0], spans[1], spans[2], spans[3], spans[4], spans[5], spans[6], spans[7]};
    std::string why;
    std::optional<ParserTables> &opened = set == 0 ? sql_ : model_;
    // A set that is refused does not keep the other from being opened.
    opened = ParserTables::Open(ts, &why);
    if (!opened) error_ = std::string(set == 0 ? "the SQL tables: " : "the model-description tables: ") + why;
  }
}

SqlgramSets::~SqlgramSets() {
  // lib_ is still loaded here, since members are destroyed after the destructor's body has run.
  if (loaded_) discard_(list_.data());
}

std::optional<std::vector<uint8_t>> SqlgramSets::Resource(uint16_t id) const {
  if (!find_) return std::nullopt;
  HRSRC found = find_(0, MAKEINTRESOURCE(id), RT_RCDATA);
  HGLOBAL handle = found ? load_resource_(0, found) : 0;
  const auto *data = handle ? static_cast<const uint8_t *>(LockResource(handle)) : nullptr;
  std::optional<std::vector<uint8_t>> bytes;
  // Copied out, because the lock and the handle are given up before the return.
  if (data) bytes.emplace(data, data + SizeofResource(lib_.handle(), found));
  if (handle) {
    UnlockResource(handle);
    FreeResource(handle);
  }
  return bytes;
}

// Gives nullopt both for a missing resource and for bytes that Keywords::Read refuses.
std::optional<Keywords> SqlgramSets::KeywordTable(uint16_t id) const {
  std::optional<std::vector<uint8_t>> bytes = Resource(id);
  if (!bytes) return std::nullopt;
  return Keywords::Read(bytes->data(), static_cast<uint32_t>(bytes->size()));
}

// The sum of the part lengths an index resource names.
std::optional<uint32_t> SqlgramSets::IndexLength(uint16_t index_id) const {
  std::optional<std::vector<uint8_t>> bytes = Resource(index_id);
  if (!bytes) return std::nullopt;
  win16::ByteReader in(bytes->data(), bytes->size());
  uint32_t length = 0;
  // The words are pairs of part and length up to a part of 0: 5, 100, 6, 50, 0 gives 150. A
  // resource that breaks off inside a pair gives nullopt too, as the next read of a part fails.
  for (;;) {
    uint16_t part = in.U16();
    if (!in.ok()) return std::nullopt;
    if (part == 0) return length;
    length += in.U16();
  }
}

}  // namespace sqlparse
