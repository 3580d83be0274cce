// The servers' internal functions, from the sources built into this test:
// the error reporters and their message table, the allocator, the text
// measurement and the window helpers of the overwrite dialog.
#include <gtest/gtest.h>
#include <unistd.h>
#include <win16/testing.h>
#include <win16/bytes.h>

#include <vector>

#include "server_fixture.h"
#include "server_internal.h"

using namespace xbaseserv;
using servertest::Box;
using servertest::RecordingUser;

namespace {

// Each code's text as the user reads it in the report's box, stated case by
// case from the list of the library's error texts and grouped by what failed.
// Codes outside that list show no text of their own.
TEST(ReportTableError, EachCodeShowsItsText) {
  const std::pair<int32_t, const char *> cases[] = {
      // Files.
      {e4close, "Unable to Close File"},
      {e4create, "Unable to Create File"},
      {e4len, "Unable to Determine File Length"},
      {e4lenSet, "Unable to Set File Length"},
      {e4lock, "Unable to Lock File"},
      {e4open, "Unable to Open File"},
      {e4read, "Unable to Read File"},
      {e4remove, "Unable to Removing File"},
      {e4rename, "Unable to Rename File"},
      {e4seek, "Unable to Seek to File Position"},
      {e4unlock, "Unable to Unlock File"},
      {e4write, "Unable to Write to File"},
      // Data files.
      {e4data, "File is not a Data File"},
      {e4fieldName, "Unrecognized Field Name"},
      {e4fieldType, "Unrecognized Field Type"},
      {e4recordLen, "Record Length is too Large"},
      // Index files.
      {e4entry, "Tag Entry Missing"},
      {e4index, "Not a Correct Index File"},
      {e4tagName, "Tag Name not Found"},
      {e4unique, "Unique Key Error"},
      // Expressions.
      {-400, "Comma or Bracket Expected"},
      {-410, "Expression not Complete"},
      {-420, "Data File Name not Located"},
      {-430, "Number of Parameters is Wrong"},
      {-440, "Overflow while Evaluating Expression"},
      {-450, "Right Bracket Missing"},
      {-460, "Sub-expression Type is Wrong"},
      {-470, "Unrecognized Function"},
      {-480, "Unrecognized Operator"},
      {-490, "Unrecognized Value"},
      {-500, "Unterminated String"},
      // Memory and the library's own checks.
      {e4memory, "Out of Memory"},
      {e4info, "Unexpected Information"},
      {e4parm, "Unexpected Parameter"},
      {e4result, "Unexpected Result"},
      // No text of their own.
      {0, ""},
      {-1, ""},
      {-61, ""},
      {-1000, ""},
      {60, ""},
  };
  for (const auto &[code, text] : cases) {
    SCOPED_TRACE(code);
    RecordingUser user;
    CODE4 cb;
    ReportTableError(&cb, code);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, *text ? std::string(text) + " " : "");
  }
}

TEST(ReportTableError, MessagesFromCodeAndExtraTexts) {
  const std::string path = "C:\\OUT\\ENTITY.DBF";
  const std::string long_path = "/data/" + std::string(300, 'd') + "/ENTITY.DBF";
  struct Case {
    int32_t code;
    const char *text1, *text2;
    std::string message;
    UINT style;
  };
  const Case cases[] = {
      {-60, "File Name:", path.c_str(), "Unable to Open File : " + path + " ", MB_ICONHAND},
      {-70, "File Name:", path.c_str(), "Unable to Read File : " + path + " ", MB_ICONHAND},
      {-120, path.c_str(), nullptr, "Unable to Write to File " + path + " ", MB_ICONHAND},
      {-20, "Too Many Fields", path.c_str(), "Unable to Create File Too Many Fields " + path + " ", MB_ICONHAND},
      {-920, nullptr, nullptr, "Out of Memory ", MB_SYSTEMMODAL | MB_ICONHAND},
      {-1234, "first", "second", "first second ", MB_ICONHAND},
      {-1234, nullptr, "ignored after a null", "", MB_ICONHAND},
      // A long path is shown whole.
      {-120, long_path.c_str(), nullptr, "Unable to Write to File " + long_path + " ", MB_ICONHAND},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    RecordingUser user;
    CODE4 cb;
    EXPECT_EQ(ReportTableError(&cb, c.code, c.text1, c.text2), c.code);
    EXPECT_EQ(cb.error_code, c.code);
    EXPECT_EQ(user.boxes, (std::vector<Box>{{c.message, SERVER_MESSAGE_CAPTION, c.style}}));
    EXPECT_TRUE(user.fatal.empty());
  }
}

// A user who cannot be shown a box: the report becomes a severe one.
TEST(ReportTableError, BoxThatCannotBeShownEndsTheApplication) {
  struct Refusing {
    std::vector<std::string> boxes, fatal;
  } seen;
  Win16User u{};
  u.message_box = [](void *ctx, HWND, LPCSTR text, LPCSTR, UINT) -> INT16 {
    auto *s = static_cast<Refusing *>(ctx);
    s->boxes.push_back(text);
    return s->boxes.size() == 1 ? 0 : IDOK;
  };
  u.fatal_exit = [](void *ctx, LPCSTR text) { static_cast<Refusing *>(ctx)->fatal.push_back(text); };
  u.ctx = &seen;
  Win16User previous = Win16SetUser(&u);
  CODE4 cb;
  EXPECT_EQ(ReportTableError(&cb, e4write, "X.DBF"), e4write);
  Win16SetUser(&previous);
  EXPECT_EQ(seen.boxes, (std::vector<std::string>{"Unable to Write to File X.DBF ", "Out of Memory; "}));
  EXPECT_EQ(seen.fatal, std::vector<std::string>{"Out of Memory; "});
}

TEST(ReportFatalTableError, ShowsAndEndsWithTheSameText) {
  struct Case {
    int32_t code;
    const char *text1, *text2;
    const char *message;
  };
  const Case cases[] = {{-920, "Memory Error", nullptr, "Out of Memory; Memory Error; "},
                        {-1, "one", "two", "one; two; "},
                        {-310, nullptr, nullptr, "Not a Correct Index File; "}};
  for (const Case &c : cases) {
    RecordingUser user;
    ReportFatalTableError(c.code, c.text1, c.text2);
    EXPECT_EQ(user.boxes, (std::vector<Box>{{c.message, SERVER_MESSAGE_CAPTION, MB_ICONHAND}}));
    EXPECT_EQ(user.fatal, std::vector<std::string>{c.message});
  }
}

TEST(U4Alloc, BlocksRecordTheirHandleAndStayBelow64K) {
  RecordingUser user;
  DWORD blocks = Win16GlobalCount();
  for (uint32_t size : {0u, 1u, 65535u}) {
    SCOPED_TRACE(size);
    auto *p = static_cast<BYTE *>(U4ALLOC(size));
    ASSERT_NE(p, nullptr);
    HGLOBAL h = win16::GetU16(p - 2);
    EXPECT_EQ(LOWORD(GlobalHandle(p - 2)), h);
    EXPECT_EQ(GlobalSize(h), size + 2);
    EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDABLE, 0u);
    for (uint32_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(U4FREE(p), 0);
    EXPECT_EQ(Win16GlobalCount(), blocks);
  }
  EXPECT_EQ(U4ALLOC(65536), nullptr);
  EXPECT_EQ(U4ALLOC(70000), nullptr);
  EXPECT_EQ(U4FREE(nullptr), 0);
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(Win16GlobalCount(), blocks);
}

TEST(U4Alloc, NoBlockFromWindowsIsShown) {
  RecordingUser user;
  // Take every handle there is.
  std::vector<HGLOBAL> taken;
  while (HGLOBAL h = GlobalAlloc(GMEM_FIXED, 1)) taken.push_back(h);
  EXPECT_EQ(U4ALLOC(10), nullptr);
  for (HGLOBAL h : taken) GlobalFree(h);
  EXPECT_EQ(user.boxes, (std::vector<Box>{{"u4alloc returned NULL handle", SERVER_MESSAGE_CAPTION, MB_OK}}));
}

TEST(U4Free, RefusedReleaseEndsTheApplication) {
  RecordingUser user;
  auto *p = static_cast<BYTE *>(U4ALLOC(8));
  ASSERT_NE(p, nullptr);
  BYTE saved[2] = {p[-2], p[-1]};
  HGLOBAL stale = GlobalAlloc(GMEM_FIXED, 1);
  GlobalFree(stale);
  p[-2] = LOBYTE(stale);
  p[-1] = HIBYTE(stale);
  EXPECT_EQ(U4FREE(p), 0);
  EXPECT_EQ(user.boxes, (std::vector<Box>{{"Out of Memory; Memory Error; ", SERVER_MESSAGE_CAPTION, MB_ICONHAND}}));
  EXPECT_EQ(user.fatal, std::vector<std::string>{"Out of Memory; Memory Error; "});
  p[-2] = saved[0];
  p[-1] = saved[1];
  U4FREE(p);
}

// The creation step's own copy of the name comes from U4ALLOC; without room
// for it the new file is closed and the failure reported.
TEST(H4Create, NameCopyAndItsFailure) {
  RecordingUser user;
  servertest::TempDir dir;
  CODE4 cb;
  cb.hooks = &State().hooks;
  FILE4 file;
  const std::string name = dir.File("COPY.DBF");
  ASSERT_EQ(H4CREATE(&file, &cb, name.c_str(), 1), 0);
  EXPECT_EQ(file.do_alloc_free, 1);
  EXPECT_NE(file.name, name.c_str());
  EXPECT_EQ(std::string(file.name), name);
  EXPECT_GE(file.hand, 0);
  U4FREE(const_cast<char *>(file.name));
  close(file.hand);

  std::vector<HGLOBAL> taken;
  while (HGLOBAL h = GlobalAlloc(GMEM_FIXED, 1)) taken.push_back(h);
  EXPECT_EQ(H4CREATE(&file, &cb, dir.File("NOROOM.DBF").c_str(), 1), e4memory);
  for (HGLOBAL h : taken) GlobalFree(h);
  EXPECT_EQ(file.hand, -1);
  EXPECT_EQ(cb.error_code, e4memory);
  EXPECT_EQ(user.boxes, (std::vector<Box>{{"u4alloc returned NULL handle", SERVER_MESSAGE_CAPTION, MB_OK},
                                           {"Out of Memory ", SERVER_MESSAGE_CAPTION, MB_SYSTEMMODAL | MB_ICONHAND}}));
  // Once the error code is negative the step does nothing.
  EXPECT_EQ(H4CREATE(&file, &cb, dir.File("LATER.DBF").c_str(), 0), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("LATER.DBF")));
  EXPECT_EQ(Win16OpenFileCount(), 0u);
}

TEST(MeasureMultilineText, WidestLineAndSumOfHeights) {
  HDC dc = GetDC(0);
  const LONG advance = LOWORD(GetTextExtent(dc, "x", 1)), height = HIWORD(GetTextExtent(dc, "x", 1));
  const LONG linefeed = LOWORD(GetTextExtent(dc, "\n", 1));
  struct Case {
    const char *text;
    LONG widest, total;
  };
  const Case cases[] = {
      {nullptr, 0, 0},
      {"abc", 3 * advance, height},
      {"", linefeed, height},
      {"ab\n", std::max(2 * advance, linefeed), 2 * height},
      {"a\nlonger\n\nx", 6 * advance, 4 * height},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    LONG widest = -1, total = -1;
    MeasureMultilineText(c.text, dc, &widest, &total, FALSE, 0, 0, nullptr);
    EXPECT_EQ(widest, c.widest);
    EXPECT_EQ(total, c.total);
  }
  // With tabs, each line is measured with the tab positions.
  const INT16 stops[] = {80};
  LONG widest = 0, total = 0;
  MeasureMultilineText("a\tb\nc", dc, &widest, &total, TRUE, 1, 0, stops);
  EXPECT_EQ(widest, LOWORD(GetTabbedTextExtent(dc, "a\tb", 3, 1, stops)));
  EXPECT_EQ(total, 2 * height);
  ReleaseDC(0, dc);
}

std::vector<int> Edges(const RECT &r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(WindowHelpers, EdgesMoveInTheChosenCoordinates) {
  HWND parent = CreateWindow("STATIC", "", WS_POPUP, 100, 50, 300, 200, 0, 0, 0, nullptr);
  ASSERT_NE(parent, 0);
  RECT r{};
  GetChildWindowRect(parent, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{100, 50, 400, 250})) << "no parent: screen coordinates";
  struct Case {
    INT16 mode, value;
    std::vector<int> edges;
  };
  const Case cases[] = {
      {kEdgeLeft, 5, {5, 20, 35, 60}},    {kEdgeTop, 7, {10, 7, 40, 47}},     {kEdgeWidth, 50, {10, 20, 60, 60}},
      {kEdgeHeight, 5, {10, 20, 40, 25}}, {kEdgeRight, 100, {10, 20, 100, 60}}, {5, 99, {10, 20, 40, 60}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    HWND child = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, parent, 1, 0, nullptr);
    GetChildWindowRect(child, &r);
    EXPECT_EQ(Edges(r), (std::vector<int>{10, 20, 40, 60}));
    MoveWindowEdge(child, c.mode, TRUE, c.value, 0, FALSE);
    GetChildWindowRect(child, &r);
    EXPECT_EQ(Edges(r), c.edges);
    DestroyWindow(child);
  }
  MoveWindowEdge(0, kEdgeLeft, TRUE, 1, 0, FALSE);
  MoveWindowEdge(parent, kEdgeLeft, FALSE, 0, 0, FALSE);
  MoveWindowEdge(parent, kEdgeRight, FALSE, 250, 0, FALSE);
  GetWindowRect(parent, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{0, 50, 250, 250}));
  DestroyWindow(parent);
}

}  // namespace

namespace {

// The overwrite-all setting ends with the server's release, by a cleanup or
// by the index call's own, whatever it was before.
TEST(ServerState, ReleaseClearsOverwriteAll) {
  RecordingUser user;
  ASSERT_EQ(FOXPRO_SERVERINIT(0, 1), SERVER_SUCCESS);
  EXPECT_EQ(State().OverwriteAll, 1);
  EXPECT_EQ(FOXPRO_SERVERCLEANUP(), SERVER_SUCCESS);
  EXPECT_EQ(State().OverwriteAll, 0);

  ASSERT_EQ(FOXPRO_SERVERINIT(0, 0), SERVER_SUCCESS);
  EXPECT_EQ(FOXPRO_SERVERSETOVERWRITE(0, 1), 1);
  EXPECT_EQ(State().OverwriteAll, 1);
  HGLOBAL tags = 1234;
  EXPECT_EQ(FOXPRO_SERVEROPENINDEX("/nonexistent/X", 0, &tags, nullptr), SERVER_FAILURE);
  EXPECT_EQ(tags, 0);
  EXPECT_EQ(State().OverwriteAll, 0);
  EXPECT_EQ(user.boxes.size(), 1u);
}

// Set calls on a block without a table only count, and fail while the error
// code is negative.
TEST(ServerState, SetCallsWithoutATableFollowTheErrorCode) {
  RecordingUser user;
  ASSERT_EQ(FOXPRO_SERVERINIT(0, 0), SERVER_SUCCESS);
  HGLOBAL db = 0;
  ASSERT_EQ(FOXPRO_SERVEROPENDATABASE(&db, nullptr, nullptr, nullptr, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(FOXPRO_SERVERSETNUMCOLUMN(db, 1), SERVER_SUCCESS);
  State().code_base.error_code = e4read;
  EXPECT_EQ(FOXPRO_SERVERSETNUMCOLUMN(db, 1), SERVER_FAILURE);
  EXPECT_EQ(FOXPRO_SERVERSETSTRCOLUMN(db, "x"), SERVER_FAILURE);
  auto *b = static_cast<const SERVER_DB_BLOCK *>(GlobalLock(db));
  EXPECT_EQ(b->counter, 3);
  GlobalUnlock(db);
  E4ERROR_SET(&State().code_base, 0);
  EXPECT_EQ(FOXPRO_SERVERSETSTRCOLUMN(db, "x"), SERVER_SUCCESS);
  EXPECT_EQ(FOXPRO_SERVERCLOSEDATABASE(db), SERVER_SUCCESS);
  EXPECT_EQ(FOXPRO_SERVERCLEANUP(), SERVER_SUCCESS);
  EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
