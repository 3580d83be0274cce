// Reading and writing PTX files: the bytes of every record, round trips,
// malformed files, and every failure with its box and what stays on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ptx_model.h"

namespace {

using namespace ptxtest;
using ::testing::ElementsAre;

const char kNotSaved[] = "WARNING -- MODEL NOT SAVED\n\nCould not open file.";
const char kWriteError[] = "WARNING -- PTX file NOT Updated\n\nWrite error.  Partially written file has extension .TTX.";
const char kReadError[] = "File Read Error!";

class PtxFiles : public ::testing::Test {
 protected:
  void SetUp() override { Win16ClearFileFaults(); }
  void TearDown() override {
    Win16ClearFileFaults();
    EXPECT_EQ(Win16OpenFileCount(), 0u);
    RemoveTree(dir);
  }
  std::string Path(const std::string &name) const { return dir + "/" + name; }
  EXCHANGE_DOC *Read(const Bytes &bytes, const std::string &name = "m.ptx") {
    WriteFile(Path(name), bytes);
    return READ_PTX(7, Path(name).c_str());
  }
  // Writes the document to name and returns the file's bytes.
  Bytes Write(EXCHANGE_DOC *doc, const std::string &name = "out.ptx") {
    WRITE_PTX(7, doc, Path(name).c_str());
    return ReadFile(Path(name));
  }

  std::string dir = MakeScratchDir();
  RecordingUser user;
};

// One record of every kind, with reference slots, marks, a PTtoQZ magic, a
// zero header-text flag and stale high code halves that reading replaces.
Model OneOfEach() {
  Model m;
  m.magic = std::string("PTtoQZ", 7);
  m.header_flag = 0;
  m.ref_fill = 0xCC;
  for (int i = 0; i < 14; ++i) m.reserved[i] = static_cast<uint8_t>(i + 1);
  m.header_text.emplace("H");
  m.activities = {{"Act", std::nullopt, -1, 0x81}};
  m.arrows = {{"Arw", std::nullopt, 0x01}};
  Entity e{"Ent", "S", 0x01020304, 0x0A0B0C0D};
  e.host1 = 5, e.host2 = 6;
  m.entities = {e};
  Attribute a{"R", "B", std::nullopt, 0x11121314, 0x21222324, 0x31323334, 0x41424344};
  a.host_value = 7;
  m.attributes = {a};
  m.arrow_assocs = {{0, 0, 0}};
  m.act_ents = {{0, 0, 0, 0xF5, 'I'}};
  m.act_atts = {{0, 0, 0, 0x97, 'I'}};
  return m;
}

TEST_F(PtxFiles, EveryRecordIsWrittenFieldByFieldWithZeroReferenceSlots) {
  Doc doc = Hold(Read(OneOfEach().Serialize()));
  ASSERT_TRUE(doc);
  const Bytes golden = {
      'Q', 'Z', 't', 'o', 'P', 'T', 0, 0, 0,  // magic, revision 0
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // header: ten reference slots
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x55, 0x55,                                                  // header-text flag
      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,               // reserved block
      1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,                    // the seven counts
      2, 0, 'H', 0,                                                // header text
      0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 4, 0, 0, 0, 1,           // activity, mark cleared
      4, 0, 'A', 'c', 't', 0,                                      //   its name
      0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 1,                       // arrow
      4, 0, 'A', 'r', 'w', 0,                                      //   its name
      0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A,  // entity: slots, id, new id
      4, 0, 2, 0, 5, 0, 6, 0, 1,                                   //   lengths, host values, in use
      4, 0, 'E', 'n', 't', 0, 2, 0, 'S', 0,                        //   name, second text
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                          // entity attribute: slots
      0x14, 0x13, 0x12, 0x11, 0x24, 0x23, 0x22, 0x21,              //   entity id, attribute id
      0x34, 0x33, 0x32, 0x31, 0x44, 0x43, 0x42, 0x41,              //   new entity id, new attribute id
      2, 0, 2, 0, 0, 0, 0, 0, 7, 0, 1,                             //   lengths, entity index, host value, in use
      2, 0, 'R', 0, 2, 0, 'B', 0,                                  //   role name, base name
      0, 0, 0, 0, 0, 0,                                            // arrow association
      0, 0, 0, 0, 0, 0, 0x05, 'I',                                 // activity-entity: high half cleared
      0, 0, 0, 0, 0, 0, 0x57, 'I',                                 // activity-attribute: entity code 5 on top
  };
  Bytes written = Write(doc.get());
  EXPECT_EQ(Hex(written), Hex(golden));
  EXPECT_TRUE(user.boxes.empty());

  // And each field was read where the file has it.
  const EXCHANGE_DOC &d = *doc;
  EXPECT_EQ(d.header_text_flag, 0x5555);
  EXPECT_STREQ(d.header_text, "H");
  EXPECT_EQ(d.activities[0].parent, -1);
  EXPECT_EQ(d.activities[0].flags, 1);
  EXPECT_STREQ(d.activities[0].name, "Act");
  EXPECT_EQ(d.activities[0].second_text, nullptr);
  EXPECT_EQ(d.entities[0].id, 0x01020304);
  EXPECT_EQ(d.entities[0].new_id, 0x0A0B0C0D);
  EXPECT_EQ(d.entities[0].host_value2, 6);
  EXPECT_STREQ(d.entities[0].second_text, "S");
  EXPECT_EQ(d.entity_attributes[0].new_attribute_id, 0x41424344);
  EXPECT_EQ(d.entity_attributes[0].host_value, 7);
  EXPECT_STREQ(d.entity_attributes[0].role_name, "R");
  EXPECT_STREQ(d.entity_attributes[0].base_name, "B");
  EXPECT_EQ(d.act_att_assocs[0].role, 'I');
  EXPECT_EQ(d.cursors->entry_count, 1);
}

TEST_F(PtxFiles, ReadThenWriteIsStableAfterTheFirstNormalisation) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Model m = RandomModel(seed, 0.01 + 0.005 * seed);
    m.ref_fill = static_cast<uint8_t>(seed * 37);
    if (seed % 2) m.magic = std::string("PTtoQZ", 7);
    if (seed % 3 == 0) m.revision = -1;
    m.header_flag = static_cast<int16_t>(seed % 4 == 0 ? 0 : 0x1234);
    m.terminate_texts = seed % 5 != 0;
    m.trailer = {1, 2, 3};
    m.activities[0].name = std::string("ab\0cd", 5);
    Doc doc = Hold(Read(m.Serialize()));
    ASSERT_TRUE(doc);
    Bytes first = Write(doc.get(), "first.ptx");
    EXPECT_EQ(Hex(first), Hex(Normalized(m, doc.get()).Serialize()));
    EXPECT_EQ(Write(doc.get(), "again.ptx"), first);  // writing leaves the document as it was
    Doc back = Hold(READ_PTX(7, Path("first.ptx").c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(Write(back.get(), "second.ptx"), first);
  }
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(PtxFiles, TextsAndTheRecordsThatOwnThem) {
  Model m;
  m.header_flag = 0;  // a header text is read all the same
  m.header_text.emplace("abc");
  m.activities = {{"one", "x", -1, 1},
                  {"skipped", "y", -1, 0},   // not in use: no texts in the file
                  {"marked", std::nullopt, -1, 0x80},  // texts read, then no longer in use
                  {std::nullopt, "due", -1, 1, 5}};    // a name due but absent: count 0
  Bytes bytes = m.Serialize();
  // "abc" takes 6 bytes: the count 4, then a, b, c and a zero.
  EXPECT_EQ(Bytes(bytes.begin() + 79, bytes.begin() + 85), (Bytes{4, 0, 'a', 'b', 'c', 0}));
  Doc doc = Hold(Read(bytes));
  ASSERT_TRUE(doc);
  const ACT_REC *a = doc->activities;
  EXPECT_STREQ(doc->header_text, "abc");
  EXPECT_STREQ(a[0].name, "one");
  EXPECT_STREQ(a[0].second_text, "x");
  EXPECT_EQ(a[1].name, nullptr);
  EXPECT_EQ(a[1].second_length, 2);
  EXPECT_STREQ(a[2].name, "marked");
  EXPECT_EQ(a[2].flags, 0);
  EXPECT_EQ(a[3].name, nullptr);
  EXPECT_STREQ(a[3].second_text, "due");
}

TEST_F(PtxFiles, TheReadPathMustEndInPtx) {
  WriteFile(Path("a.ptx"), Model{}.Serialize());
  WriteFile(Path("A.PTX"), Model{}.Serialize());
  WriteFile(Path("m.PtX"), Model{}.Serialize());
  WriteFile(Path(".ptx"), Model{}.Serialize());
  WriteFile(Path("a.ptx.bak"), Model{}.Serialize());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const char *ok : {"a.ptx", "A.PTX", "m.PtX"}) {
    SCOPED_TRACE(ok);
    Doc doc = Hold(READ_PTX(0, ok));
    EXPECT_TRUE(doc);
  }
  EXPECT_TRUE(user.boxes.empty());
  for (const char *bad : {".ptx", "a.ptx.bak", "ptx", ""}) {
    SCOPED_TRACE(bad);
    user.boxes.clear();
    EXPECT_EQ(READ_PTX(0, bad), nullptr);
    EXPECT_THAT(user.Texts(), ElementsAre(std::string(bad) + " is not a .PTX file!"));
  }
  user.boxes.clear();
  EXPECT_EQ(READ_PTX(0, "missing.ptx"), nullptr);
  EXPECT_THAT(user.Texts(), ElementsAre("Can't OPEN missing.ptx!"));
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(PtxFiles, MagicAndRevision) {
  struct Case {
    std::string magic;
    int16_t revision;
    const char *box;  // null: read
  } cases[] = {
      {std::string("QZtoPT", 7), 0, nullptr},
      {std::string("PTtoQZ", 7), 0, nullptr},
      {std::string("QZtoPT", 7), -1, nullptr},
      {std::string("QZtoPT", 7), -32768, nullptr},
      {std::string("qztopt", 7), 0, "%s is not a Pelta .PTX file!"},
      {std::string("PTtoQz", 7), 0, "%s is not a Pelta .PTX file!"},
      {"QZtoPTX", 0, "%s is not a Pelta .PTX file!"},
      {std::string("QZtoPT", 7), 1, "Data Revision 1 Newer than DLL!"},
      {std::string("PTtoQZ", 7), 32767, "Data Revision 32767 Newer than DLL!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.magic + " " + std::to_string(c.revision));
    user.boxes.clear();
    Model m;
    m.magic = c.magic;
    m.revision = c.revision;
    Doc doc = Hold(Read(m.Serialize()));
    EXPECT_EQ(doc != nullptr, c.box == nullptr);
    if (!c.box) continue;
    std::string expected = c.box;
    if (auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, Path("m.ptx"));
    EXPECT_THAT(user.Texts(), ElementsAre(expected));
  }
}

// A file with records and texts of every kind, of a few hundred bytes.
Model Small() {
  Model m = RandomModel(99, 0.0);
  m.header_text.emplace("head");
  return m;
}

TEST_F(PtxFiles, AFileCutAnywhereIsAReadError) {
  const Bytes full = Small().Serialize();
  ASSERT_GT(full.size(), 200u);
  {
    Doc doc = Hold(Read(full));
    ASSERT_TRUE(doc);
  }
  for (size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    user.boxes.clear();
    EXPECT_EQ(Read(Bytes(full.begin(), full.begin() + static_cast<long>(n))), nullptr);
    EXPECT_THAT(user.Texts(), ElementsAre(kReadError));
    ASSERT_EQ(Win16OpenFileCount(), 0u);
  }
}

TEST_F(PtxFiles, MalformedFilesAreRefused) {
  using Patch = void (*)(Model &);
  struct Case {
    const char *what;
    Patch patch;
    bool refused;
  } cases[] = {
      {"too many activities", [](Model &m) { m.activities.assign(4370, {std::nullopt, std::nullopt, -1, 0}); }, true},
      {"activities at the limit", [](Model &m) { m.activities.assign(4369, {std::nullopt, std::nullopt, -1, 0}); }, false},
      {"too many arrows", [](Model &m) { m.arrows.assign(5042, {std::nullopt, std::nullopt, 0}); }, true},
      {"too many entities", [](Model &m) { m.entities.assign(2622, Entity{.in_use = 0}); }, true},
      {"too many attributes", [](Model &m) { m.attributes.assign(1681, Attribute{.in_use = 0}); }, true},
      {"too many arrow associations", [](Model &m) { m.arrow_assocs.assign(10923, {-1, 0, 0}); }, true},
      {"too many activity-entity associations", [](Model &m) { m.act_ents.assign(8192, {-1, 0, 0, 0, 'I'}); }, true},
      {"too many activity-attribute associations", [](Model &m) { m.act_atts.assign(8192, {-1, 0, 0, 0, 'I'}); }, true},
      {"more than 16383 associations together",
       [](Model &m) {
         m.act_ents.assign(8191, {-1, 0, 0, 0, 'I'});
         m.act_atts.assign(8191, {-1, 0, 0, 0, 'I'});
         m.arrow_assocs.assign(2, {-1, 0, 0});
       },
       true},
      {"16383 associations together",
       [](Model &m) {
         m.act_ents.assign(8191, {-1, 0, 0, 0, 'I'});
         m.act_atts.assign(8191, {-1, 0, 0, 0, 'I'});
         m.arrow_assocs.assign(1, {-1, 0, 0});
       },
       false},
      {"activity-attribute names a missing attribute", [](Model &m) { m.act_atts[0].attribute = 3; }, true},
      {"activity-attribute names a missing arrow", [](Model &m) { m.act_atts[0].arrow = 2; }, true},
      {"activity-attribute arrow -2", [](Model &m) { m.act_atts[0].arrow = -2; }, true},
      {"activity-attribute names a missing activity", [](Model &m) { m.act_atts[0].activity = -1; }, true},
      {"attribute in use names a missing entity", [](Model &m) { m.attributes[1].entity_index = 2; }, true},
      {"attribute not in use, named by an association, names a missing entity",
       [](Model &m) {
         m.attributes[1].in_use = 0;
         m.attributes[1].entity_index = -5;
       },
       true},
      {"activity-entity names a missing entity", [](Model &m) { m.act_ents[0].entity = 2; }, true},
      {"activity-entity names a missing activity", [](Model &m) { m.act_ents[0].activity = 2; }, true},
      {"arrow association names a missing entity", [](Model &m) { m.arrow_assocs[0].entity = -1; }, true},
      {"arrow association names a missing attribute", [](Model &m) { m.arrow_assocs[0].attribute = 2; }, true},
      {"arrow association names a missing arrow", [](Model &m) { m.arrow_assocs[0].arrow = 5; }, true},
      // Indexes that nothing follows are kept as they are.
      {"attribute not in use, named by nothing, names a missing entity",
       [](Model &m) {
         m.attributes[0].in_use = 0;
         m.attributes[0].entity_index = 99;
       },
       false},
      {"associations without an arrow name anything",
       [](Model &m) {
         m.act_atts[0] = {-1, 77, 88, 0, 'I'};
         m.act_ents[0] = {-1, 77, 88, 0, 'I'};
         m.arrow_assocs[0] = {-1, 77, 88};
       },
       false},
      {"a parent outside the activities", [](Model &m) { m.activities[0].parent = 1000; }, false},
      {"texts without a terminating zero", [](Model &m) { m.terminate_texts = false; }, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    user.boxes.clear();
    Model m;
    m.activities = {{"A", std::nullopt, -1, 1}, {"B", std::nullopt, 0, 1}};
    m.arrows = {{"R", std::nullopt, 1}, {"S", std::nullopt, 1}};
    m.entities = {{"E"}, {"F"}};
    m.attributes = {{"r", "b"}, {std::nullopt, "c", std::nullopt, 0, 0, 0, 0, 1}};
    m.act_atts = {{0, 0, 1, 3, 'I'}};
    m.act_ents = {{1, 1, 0, 3, 'O'}};
    m.arrow_assocs = {{1, 1, 1}};
    c.patch(m);
    Doc doc = Hold(Read(m.Serialize()));
    EXPECT_EQ(doc == nullptr, c.refused);
    if (c.refused) EXPECT_THAT(user.Texts(), ElementsAre(kReadError));
    else EXPECT_TRUE(user.boxes.empty());
  }
}

TEST_F(PtxFiles, NegativeCountsAreRefused) {
  const Bytes base = Small().Serialize();
  for (size_t count = 0; count < 7; ++count) {
    SCOPED_TRACE(count);
    user.boxes.clear();
    Bytes b = base;
    b[Model::kCounts + 2 * count] = 0xFF, b[Model::kCounts + 2 * count + 1] = 0xFF;
    EXPECT_EQ(Read(b), nullptr);
    EXPECT_THAT(user.Texts(), ElementsAre(kReadError));
  }
  user.boxes.clear();
  Bytes b = base;
  b[79] = 0xFE, b[80] = 0xFF;  // the header text's count: -2
  EXPECT_EQ(Read(b), nullptr);
  EXPECT_THAT(user.Texts(), ElementsAre(kReadError));
}

TEST_F(PtxFiles, ATextWithoutItsZeroGetsOne) {
  Model m;
  m.terminate_texts = false;
  m.header_text.emplace("abc");
  Bytes b = m.Serialize();
  ASSERT_EQ(b[79], 3);
  Doc doc = Hold(Read(b));
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->header_text, "abc");
}

// ---- Failures, one row each: the boxes, the result and what is on disk ----

TEST_F(PtxFiles, EveryBoxIsCentredWithTheLibrarysCaptionAndStyle) {
  Win16SetSystemMetric(SM_CXSCREEN, 800);
  Win16SetSystemMetric(SM_CYSCREEN, 601);
  SetCursorPos(13, 17);
  EXPECT_EQ(READ_PTX(42, "nothing"), nullptr);
  ASSERT_EQ(user.boxes.size(), 1u);
  const Box &box = user.boxes[0];
  EXPECT_EQ(box.owner, 42);
  EXPECT_EQ(box.caption, "Vendrel Pelta");
  EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(box.cursor.x, 400);
  EXPECT_EQ(box.cursor.y, 300);
  POINT now{};
  GetCursorPos(&now);
  EXPECT_EQ(now.x, 13);
  EXPECT_EQ(now.y, 17);
  Win16SetSystemMetric(SM_CXSCREEN, 640);
  Win16SetSystemMetric(SM_CYSCREEN, 480);
}

TEST_F(PtxFiles, ReadFailuresCloseTheFileAndReturnNull) {
  const Bytes file = Small().Serialize();
  WriteFile(Path("m.ptx"), file);
  Win16InjectFileFault(WIN16_FAULT_OPEN, "m.ptx", 0, EACCES);
  EXPECT_EQ(READ_PTX(7, Path("m.ptx").c_str()), nullptr);
  EXPECT_THAT(user.Texts(), ElementsAre("Can't OPEN " + Path("m.ptx") + "!"));
  for (DWORD after : {0u, 5u, 9u, 100u, static_cast<DWORD>(file.size() - 1)}) {
    SCOPED_TRACE(after);
    user.boxes.clear();
    Win16ClearFileFaults();
    Win16InjectFileFault(WIN16_FAULT_READ, "m.ptx", after, EIO);
    EXPECT_EQ(READ_PTX(7, Path("m.ptx").c_str()), nullptr);
    EXPECT_THAT(user.Texts(), ElementsAre(kReadError));
    EXPECT_EQ(Win16OpenFileCount(), 0u);
  }
}

class PtxWrites : public PtxFiles {
 protected:
  void SetUp() override {
    PtxFiles::SetUp();
    doc = Hold(Read(Small().Serialize(), "in.ptx"));
    ASSERT_TRUE(doc);
    expected = Write(doc.get(), "expected.ptx");
    target = Path("m.ptx");
    temp = Path("m.Ttx");
    WriteFile(target, {'O', 'L', 'D'});
  }
  void WriteTarget() { WRITE_PTX(7, doc.get(), target.c_str()); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const char *n : {"m.ptx", "m.Ttx"})
      if (Exists(Path(n))) names.push_back(n);
    return names;
  }

  Doc doc{nullptr, FLUSH_PTX};
  Bytes expected;
  std::string target, temp;
};

TEST_F(PtxWrites, ASuccessfulWriteLeavesOnlyTheTarget) {
  WriteFile(temp, Bytes(expected.size() + 100, 'x'));  // a longer one left by an earlier failure is replaced
  WriteTarget();
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_THAT(Files(), ElementsAre("m.ptx"));
  EXPECT_EQ(ReadFile(target), expected);
  // The temporary name takes an upper-case T whatever the case of the path.
  Win16InjectFileFault(WIN16_FAULT_RENAME, nullptr, 0, EIO);
  WRITE_PTX(7, doc.get(), Path("A.PTX").c_str());
  EXPECT_EQ(ReadFile(Path("A.TTX")), expected);
}

TEST_F(PtxWrites, TheTemporaryFileCannotBeCreated) {
  Win16InjectFileFault(WIN16_FAULT_CREATE, "m.Ttx", 0, EACCES);
  WriteTarget();
  EXPECT_THAT(user.Texts(), ElementsAre(kNotSaved));
  EXPECT_THAT(Files(), ElementsAre("m.ptx"));
  EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
}

TEST_F(PtxWrites, AShortWriteKeepsThePartialTemporaryFileAndTheTarget) {
  for (DWORD after : {0u, 8u, static_cast<DWORD>(expected.size() - 1)}) {
    SCOPED_TRACE(after);
    user.boxes.clear();
    Win16ClearFileFaults();
    Win16InjectFileFault(WIN16_FAULT_WRITE, "m.Ttx", after, ENOSPC);
    WriteTarget();
    EXPECT_THAT(user.Texts(), ElementsAre(kWriteError));
    EXPECT_THAT(Files(), ElementsAre("m.ptx", "m.Ttx"));
    EXPECT_LT(ReadFile(temp).size(), expected.size());
    EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
  }
}

TEST_F(PtxWrites, ATemporaryFileThatCannotBeFlushedOrClosedIsAWriteError) {
  for (Win16FileOp op : {WIN16_FAULT_SYNC, WIN16_FAULT_CLOSE}) {
    SCOPED_TRACE(op);
    user.boxes.clear();
    Win16ClearFileFaults();
    Win16InjectFileFault(op, "m.Ttx", 0, EIO);
    WriteTarget();
    EXPECT_THAT(user.Texts(), ElementsAre(kWriteError));
    EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
  }
}

TEST_F(PtxWrites, AFailedRenameNamesItsReasonAndKeepsBothFiles) {
  struct Case {
    int error;
    const char *reason;
  } cases[] = {{ENOENT, "Not Found"},
               {ENOTDIR, "Not Found"},
               {EACCES, "Permission Denied"},
               {EPERM, "Permission Denied"},
               {EXDEV, "Not on same device."},
               {EIO, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.error);
    user.boxes.clear();
    Win16ClearFileFaults();
    Win16InjectFileFault(WIN16_FAULT_RENAME, "m.Ttx", 0, c.error);
    WriteTarget();
    EXPECT_THAT(user.Texts(), ElementsAre("Could not rename file:\n  " + temp + "\nTo:  " + target + "\n" + c.reason +
                                          "\nFile saved as:\n  " + temp));
    EXPECT_EQ(ReadFile(temp), expected);
    EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
  }
}

// The target is replaced by renaming over it: it is never deleted first,
// and the temporary file is never copied onto it.
TEST_F(PtxWrites, DeletionAndStatusFaultsNoLongerMatter) {
  for (Win16FileOp op : {WIN16_FAULT_REMOVE, WIN16_FAULT_STAT}) {
    SCOPED_TRACE(op);
    WriteFile(target, {'O', 'L', 'D'});
    Win16ClearFileFaults();
    Win16InjectFileFault(op, nullptr, 0, EACCES);
    WriteTarget();
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_THAT(Files(), ElementsAre("m.ptx"));
    EXPECT_EQ(ReadFile(target), expected);
  }
}

// The temporary file is made afresh where nothing stands: a link at its
// name is taken away, never followed into the file it points at.
TEST_F(PtxWrites, ALinkAtTheTemporaryNameIsNeverFollowed) {
  const std::string victim = Path("victim");
  WriteFile(victim, {'V'});
  ASSERT_EQ(symlink(victim.c_str(), temp.c_str()), 0);
  WriteTarget();
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(ReadFile(victim), (Bytes{'V'}));
  EXPECT_EQ(ReadFile(target), expected);
  EXPECT_THAT(Files(), ElementsAre("m.ptx"));
  // A name that cannot be cleared (here a directory) is not written through.
  ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
  WriteFile(target, {'O', 'L', 'D'});
  WriteTarget();
  EXPECT_THAT(user.Texts(), ElementsAre(kNotSaved));
  EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
}

TEST_F(PtxWrites, TheNewFileTakesThePermissionsOfTheFileItReplaces) {
  for (mode_t mode : {0600, 0640, 0604}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    WriteTarget();
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(ReadFile(target), expected);
  }
  EXPECT_TRUE(user.boxes.empty());
}

// Boxes are built as long as their text: a path longer than any fixed
// buffer is shown whole.
TEST_F(PtxFiles, LongPathsAreShownWhole) {
  std::string deep = dir;
  for (int i = 0; i < 5; ++i) {
    deep += "/" + std::string(240, static_cast<char>('a' + i));
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  const std::string missing = deep + "/missing.ptx", not_ptx = deep + "/m.txt", other = deep + "/other.ptx";
  WriteFile(other, {'n', 'o', 't', ' ', 'a', ' ', 'P', 'T', 'X'});
  ASSERT_GT(missing.size(), 1200u);
  EXPECT_EQ(READ_PTX(7, not_ptx.c_str()), nullptr);
  EXPECT_EQ(READ_PTX(7, missing.c_str()), nullptr);
  EXPECT_EQ(READ_PTX(7, other.c_str()), nullptr);
  Doc doc = Hold(Read(Small().Serialize()));
  ASSERT_TRUE(doc);
  const std::string target = deep + "/m.ptx", temp = deep + "/m.Ttx";
  Win16InjectFileFault(WIN16_FAULT_RENAME, nullptr, 0, EXDEV);
  WRITE_PTX(7, doc.get(), target.c_str());
  EXPECT_THAT(user.Texts(), ElementsAre(not_ptx + " is not a .PTX file!", "Can't OPEN " + missing + "!",
                                        other + " is not a Pelta .PTX file!",
                                        "Could not rename file:\n  " + temp + "\nTo:  " + target +
                                            "\nNot on same device.\nFile saved as:\n  " + temp));
}

TEST_F(PtxWrites, TargetsWithoutAThreeLetterExtensionAreRefused) {
  for (const char *name : {"m.pt", "m", "m.ptxx", "a.b.c", "d.ptx/m", "x.Ttx", "m.ptx/", ".ptx"}) {
    SCOPED_TRACE(name);
    user.boxes.clear();
    WRITE_PTX(7, doc.get(), Path(name).c_str());
    EXPECT_THAT(user.Texts(), ElementsAre(kNotSaved));
  }
  EXPECT_THAT(Files(), ElementsAre("m.ptx"));
  EXPECT_FALSE(Exists(Path("x.Ttx")));
  EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
}

TEST_F(PtxWrites, NoDocumentIsNotSaved) {
  WRITE_PTX(7, nullptr, target.c_str());
  EXPECT_THAT(user.Texts(), ElementsAre(kNotSaved));
  EXPECT_EQ(ReadFile(target), (Bytes{'O', 'L', 'D'}));
}

TEST_F(PtxFiles, ATextTooLongForItsCountIsAWriteError) {
  Model m;
  m.terminate_texts = false;
  m.activities = {{std::string(32767, 'x'), std::nullopt, -1, 1}};
  Doc doc = Hold(Read(m.Serialize()));
  ASSERT_TRUE(doc);
  ASSERT_EQ(std::strlen(doc->activities[0].name), 32767u);
  WRITE_PTX(7, doc.get(), Path("out.ptx").c_str());
  EXPECT_THAT(user.Texts(), ElementsAre(kWriteError));
  EXPECT_FALSE(Exists(Path("out.ptx")));
  EXPECT_TRUE(Exists(Path("out.Ttx")));
}

TEST_F(PtxFiles, FlushTakesNullAndForgetsTheDocument) {
  FLUSH_PTX(nullptr);
  EXCHANGE_DOC *doc = Read(Small().Serialize());
  ASSERT_NE(doc, nullptr);
  FLUSH_PTX(doc);
  FLUSH_PTX(doc);  // no longer a document: nothing happens
  LONG index = 0;
  EXPECT_EQ(NEXT_ACTID(doc, &index), 0);
  WRITE_PTX(7, doc, Path("out.ptx").c_str());
  EXPECT_THAT(user.Texts(), ElementsAre(kNotSaved));
}

}  // namespace
