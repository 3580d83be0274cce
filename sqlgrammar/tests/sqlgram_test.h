// What the SQLGRAM tests share: the loader's exports bound by name from a
// module loaded through the Windows layer, and a host's table list.
#pragma once
#include <qorva/sqlgram.h>
#include <win16.h>
#include <win16/bind.h>

#include <vector>

namespace sqlgram_test {

struct Exports {
  win16::Library lib;
  SQLTAB_LOAD_RESOURCES_PROC load = nullptr;
  SQLTAB_DISCARD_RESOURCES_PROC discard = nullptr;
  SQLTAB_LOADRESOURCE_PROC load_resource = nullptr;
  SQLTAB_FINDRESOURCE_PROC find_resource = nullptr;
  SQLTAB_VERSION_PROC version = nullptr;
  SQLGRAM_SET_RC_HANDLE_PROC set_rc = nullptr;

  explicit Exports(const char *module) : lib(module) {}
  // Every export bound by name.
  bool Bind() {
    return lib.Bind("SQLTAB_LOAD_RESOURCES", load) && lib.Bind("SQLTAB_DISCARD_RESOURCES", discard) &&
           lib.Bind("SQLTAB_LOADRESOURCE", load_resource) && lib.Bind("SQLTAB_FINDRESOURCE", find_resource) &&
           lib.Bind("SQLTAB_VERSION", version) && lib.Bind("SQLGRAM_SET_RC_HANDLE", set_rc);
  }
};

// A host's list of tables and the variables its records point to. Before a
// load the variables hold a made-up address and the slots a made-up handle,
// so a test sees what the loader wrote.
class TableList {
 public:
  static inline const INT16 *const kUnset = reinterpret_cast<const INT16 *>(0x5151);
  static constexpr HGLOBAL kUnsetSlot = 0xBEEF;

  explicit TableList(const std::vector<DWORD> &ids) : tables_(ids.size(), kUnset) {
    for (size_t i = 0; i < ids.size(); ++i) entries_.push_back({ids[i], &tables_[i], kUnsetSlot});
    entries_.push_back({0, nullptr, kUnsetSlot});
  }
  TableList(const TableList &) = delete;
  TableList &operator=(const TableList &) = delete;

  GrammarTableEntry *entries() { return entries_.data(); }
  size_t size() const { return tables_.size(); }
  DWORD id(size_t i) const { return entries_[i].resource_id; }
  // The address written for table i, as bytes.
  const uint8_t *table(size_t i) const { return reinterpret_cast<const uint8_t *>(tables_[i]); }
  const INT16 *variable(size_t i) const { return tables_[i]; }
  HGLOBAL slot(size_t i) const { return entries_[i].block_handle; }  // i == size(): the end record
  HGLOBAL block() const { return entries_[0].block_handle; }

 private:
  std::vector<const INT16 *> tables_;
  std::vector<GrammarTableEntry> entries_;
};

}  // namespace sqlgram_test
