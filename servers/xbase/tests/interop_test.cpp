// Tables written through each server, read by independent readers:
// python3-dbfread for the four dialects, python3-dbf for dBASE III, FoxPro
// and Clipper (it has no dBASE IV memo form). The library's peer script
// compares what they read with what was sent.
#include <cstdio>
#include <fstream>

#include "server_fixture.h"

using namespace servertest;

namespace {

class Interop : public Server {};

INSTANTIATE_TEST_SUITE_P(All, Interop, ::testing::ValuesIn(Servers()),
                         [](const auto &info) { return std::string(info.param.name); });

std::string Json(const std::string &s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Printable text with a line feed now and then, `len` bytes long.
std::string MemoText(size_t len, size_t seed) {
  std::string s;
  for (size_t i = 0; i < len; ++i) s += i % 61 == 60 ? '\n' : static_cast<char>('!' + (i * 7 + seed * 13) % 90);
  return s;
}

std::string RunCommand(const std::string &cmd, int *status) {
  std::string out;
  FILE *p = popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *status = pclose(p);
  return out;
}

TEST_P(Interop, IndependentReadersReadWhatTheServerWrote) {
  const std::string peer = "/usr/bin/python3 " QORVA_SOURCE_DIR "/platform/xbase/tests/interop/dbf_peer.py";
  ASSERT_EQ(Create("PEER", {Column(SERVER_KIND_CHARACTER, 12, 0, "name"), Column(SERVER_KIND_NUMERIC, 6, 0, "qty"),
                            Column(SERVER_KIND_NUMERIC, 9, 2, "price"), Column(SERVER_KIND_DATE, 8, 0, "born"),
                            Column(SERVER_KIND_LOGICAL, 1, 0, "ok"), Column(SERVER_KIND_MEMO, 10, 0, "note")}),
            SERVER_SUCCESS);
  // Memo lengths on both sides of the 64- and 512-byte block boundaries.
  const size_t lengths[] = {0, 1, 55, 56, 57, 63, 64, 65, 503, 504, 505, 510, 511, 512, 513, 1024, 4000};
  const char *logicals[] = {"T", "F", "Y", "N"};
  std::ofstream expected(Path("PEER.expected.json"));
  expected << R"({"fields": [["NAME", "C", 0], ["QTY", "N", 0], ["PRICE", "N", 2], ["BORN", "D", 0], )"
           << R"(["OK", "L", 0], ["NOTE", "M", 0]], "records": [)";
  for (size_t i = 0; i < std::size(lengths); ++i) {
    std::string name = "item " + std::to_string(i);
    char born[16];
    std::snprintf(born, sizeof born, "%04zu%02zu%02zu", 1990 + i, 1 + i % 12, 1 + i % 28);
    LONG qty = static_cast<LONG>(i * 11) - 5, price = static_cast<LONG>(i * 3);
    std::string note = MemoText(lengths[i], i);
    p.setStrColumn(db, name.c_str());
    p.setNumColumn(db, qty);
    p.setNumColumn(db, price);
    p.setStrColumn(db, born);
    p.setStrColumn(db, logicals[i % 4]);
    p.setLongColumn(db, note.c_str());
    ASSERT_EQ(p.sendRow(db), SERVER_SUCCESS);
    expected << (i ? ", " : "") << "[" << Json(name) << ", " << Json(std::to_string(qty)) << ", "
             << Json(std::to_string(price)) << ", " << Json(born) << ", " << Json(logicals[i % 4]) << ", " << Json(note)
             << "]";
  }
  expected << "]}\n";
  expected.close();
  ASSERT_EQ(p.closeTable(db), SERVER_SUCCESS);
  EXPECT_TRUE(user.boxes.empty());

  std::vector<std::string> readers = {"dbfread"};
  if (GetParam().memo_version != 0x8B) readers.push_back("dbf");
  for (const std::string &reader : readers) {
    SCOPED_TRACE(reader);
    int status = -1;
    std::string out = RunCommand(peer + " read " + reader + " " + Path("PEER.DBF") + " " + Path("PEER.expected.json"), &status);
    EXPECT_EQ(status, 0) << out;
  }
}

}  // namespace
