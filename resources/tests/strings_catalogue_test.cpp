// The string table as a whole: its blocks as stored, texts that read as the
// product's own rather than filler, and no text held twice except where two
// identifiers must say the same.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/bytes.h>
#include <win16/module.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "string_table.h"

namespace {

using string_table::Load;

class StringCatalogue : public string_table::WithAppres {};

// Every block is sixteen counted strings filling its resource exactly; the
// ids with a text are those of the runs, 1,614 in 127 blocks.
TEST_F(StringCatalogue, BlocksHoldExactlyTheRuns) {
  const QorvaModuleInfo *info = Win16GetModuleInfo(appres);
  ASSERT_NE(info, nullptr);
  std::set<UINT> held, blocks;
  for (DWORD i = 0; i < info->resource_count; ++i) {
    const QorvaResource &r = info->resources[i];
    if (r.type_name || r.type_id != 6) continue;
    ASSERT_EQ(r.name, nullptr);
    ASSERT_GE(r.name_id, 1);
    blocks.insert(r.name_id);
    win16::ByteReader in(r.data, r.size);
    for (UINT k = 0; k < 16; ++k) {
      uint8_t length = in.U8();
      ASSERT_TRUE(in.Skip(length)) << "block " << r.name_id;
      if (length) held.insert((r.name_id - 1u) * 16 + k);
    }
    EXPECT_TRUE(in.at_end()) << "block " << r.name_id;
  }
  std::vector<UINT> ids = string_table::RunIds();
  EXPECT_EQ(std::vector<UINT>(held.begin(), held.end()), ids);
  EXPECT_EQ(ids.size(), 1614u);
  EXPECT_EQ(blocks.size(), 127u);
}

// No text is a stand-in for one still to be written.
TEST_F(StringCatalogue, NoTextIsFiller) {
  const std::regex filler(
      R"(^\s*(String|Text|Label|Item|Control|Dialog|Message|Caption|Entry)\s*#?\d+\s*$|lorem ipsum|\bTODO\b|\bFIXME\b|\bTBD\b|placeholder|\bXXX\b|\bdummy\b)",
      std::regex::icase);
  for (UINT id : string_table::RunIds()) {
    std::string text = Load(id);
    EXPECT_FALSE(std::regex_search(text, filler)) << id << ": " << text;
  }
}

// The identifiers that must hold one text; every other text stands once.
TEST_F(StringCatalogue, OnlyTheEqualSetsShareATextAndEachHoldsOne) {
  std::set<std::vector<UINT>> expected = {
      {711, 750},   {1815, 3018}, {2527, 2529}, {2546, 2548}, {2558, 2559}, {2566, 3001}, {2985, 3004},
  };
  for (UINT i = 0; i < 7; ++i) expected.insert({static_cast<UINT>(1322 + i), static_cast<UINT>(2837 + i)});
  std::map<std::string, std::vector<UINT>> holders;
  for (UINT id : string_table::RunIds()) holders[Load(id)].push_back(id);
  std::set<std::vector<UINT>> shared;
  for (const auto &[text, ids] : holders)
    if (ids.size() > 1) shared.insert(ids);
  EXPECT_EQ(shared, expected);
}

}  // namespace
