// Shared fixture of the table manager's tests: a user that records every
// message box instead of showing it, tables that are deleted after each test,
// and a check that a test leaves no table behind.
#ifndef ROWSET16_TESTS_RTM_FIXTURE_H
#define ROWSET16_TESTS_RTM_FIXTURE_H
#include <gtest/gtest.h>
#include <qorva/rowset16.h>
#include <win16.h>
#include <win16/testing.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct RecordedBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

class RtmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Win16User user{&Record, nullptr, nullptr, this};
    previous_user_ = Win16SetUser(&user);
    memory_before_ = rtm_memory_used();
  }

  void TearDown() override {
    for (HRTM h : tables_) rtm_delete(h);
    Win16SetUser(&previous_user_);
    EXPECT_EQ(rtm_memory_used(), memory_before_) << "tables left alive";
  }

public:
  // A table with columns (type, name), deleted after the test.
  HRTM MakeTable(std::initializer_list<std::pair<INT16, const char *>> columns, const char *name = "t") {
    HRTM h = Keep(rtm_create(name));
    for (auto &[type, column] : columns) rtm_col_add(h, type, column);
    return h;
  }
  HRTM Keep(HRTM h) {
    tables_.push_back(h);
    return h;
  }
  // Adds rows until the table has n.
  static void AddRows(HRTM h, WORD n) {
    while (rtm_get_nrows(h) < n) rtm_row_add(h);
  }

  // Expects exactly one box since the last call, with this text and the
  // table manager's caption and style.
  void ExpectOneBox(const std::string &text) {
    ASSERT_EQ(boxes_.size(), 1u) << "boxes shown";
    EXPECT_EQ(boxes_[0].owner, 0);
    EXPECT_EQ(boxes_[0].text, text);
    EXPECT_EQ(boxes_[0].caption, "RTM");
    EXPECT_EQ(boxes_[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    boxes_.clear();
  }
  void ExpectNoBox() {
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
    boxes_.clear();
  }

  std::vector<RecordedBox> boxes_;

 private:
  static INT16 Record(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    static_cast<RtmTest *>(ctx)->boxes_.push_back({owner, text ? text : "", caption ? caption : "", style});
    return IDOK;
  }
  Win16User previous_user_{};
  DWORD memory_before_ = 0;
  std::vector<HRTM> tables_;
};

inline RtmValue Str(const char *s) { return reinterpret_cast<RtmValue>(s); }
inline RtmValue Ptr(const void *p) { return reinterpret_cast<RtmValue>(p); }
inline WORD RowOf(HRTMROW row) { return HIWORD(row); }

inline RtmDateTime Date(INT16 year, INT16 yday = 0, INT16 hour = 0, INT16 min = 0, INT16 sec = 0) {
  RtmDateTime d{};
  d.year = year;
  d.yday = yday;
  d.hour = hour;
  d.min = min;
  d.sec = sec;
  return d;
}

// A block of the table manager's heap holding these bytes.
inline void *Block(std::initializer_list<BYTE> bytes) {
  auto *b = static_cast<BYTE *>(rtm_block_alloc(static_cast<UINT>(bytes.size())));
  size_t i = 0;
  for (BYTE x : bytes) b[i++] = x;
  return b;
}

// The row numbers an iterator returns until it is exhausted.
inline std::vector<WORD> Walk(RtmIterator *it) {
  std::vector<WORD> rows;
  while (HRTMROW r = rtm_iter_get(it)) rows.push_back(RowOf(r));
  return rows;
}

#endif
