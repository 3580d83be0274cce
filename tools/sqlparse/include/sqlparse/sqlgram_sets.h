// Both of SQLGRAM's parser table sets and its keyword tables as a host
// reaches them: SQLGRAM loaded by module name, both sets in one list of
// sixteen tables through SQLTAB_LOAD_RESOURCES (discarded again when the
// object goes), each table's length from its index resource, and keyword
// tables through SQLTAB_FINDRESOURCE and SQLTAB_LOADRESOURCE.
#pragma once
#include <qorva/sqlgram.h>
#include <win16/bind.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialects.h"
#include "lexer.h"
#include "tables.h"

namespace sqlparse {

class SqlgramSets {
 public:
  // `resource_module` (APPRES) is handed to SQLGRAM first when not 0.
  explicit SqlgramSets(HINSTANCE resource_module = 0);
  ~SqlgramSets();
  SqlgramSets(const SqlgramSets &) = delete;
  SqlgramSets &operator=(const SqlgramSets &) = delete;

  // Whether both sets loaded and passed ParserTables::Open; else why not.
  bool ok() const { return sql_ && model_; }
  const std::string &error() const { return error_; }

  const ParserTables &Tables(Grammar grammar) const { return grammar == Grammar::kSql ? *sql_ : *model_; }
  // The bytes of a keyword table, or nullopt when SQLGRAM has no such resource.
  std::optional<std::vector<uint8_t>> Resource(uint16_t id) const;
  std::optional<Keywords> KeywordTable(uint16_t id) const;

  // What the load gave: the list (sixteen records and the end record) and
  // the table lengths in bytes, in list order.
  const GrammarTableEntry *list() const { return list_.data(); }
  const std::array<uint32_t, 16> &lengths() const { return lengths_; }
  win16::Library &library() { return lib_; }

 private:
  std::optional<uint32_t> IndexLength(uint16_t index_id) const;

  win16::Library lib_;
  SQLTAB_LOAD_RESOURCES_PROC load_ = nullptr;
  SQLTAB_DISCARD_RESOURCES_PROC discard_ = nullptr;
  SQLTAB_FINDRESOURCE_PROC find_ = nullptr;
  SQLTAB_LOADRESOURCE_PROC load_resource_ = nullptr;
  SQLGRAM_SET_RC_HANDLE_PROC set_rc_ = nullptr;
  std::array<const INT16 *, 16> tables_{};
  std::array<GrammarTableEntry, 17> list_{};
  std::array<uint32_t, 16> lengths_{};
  bool loaded_ = false;
  std::optional<ParserTables> sql_, model_;
  std::string error_;
};

}  // namespace sqlparse
