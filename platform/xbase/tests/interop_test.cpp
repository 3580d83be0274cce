// The library against independent readers and writers: python3-dbfread,
// python3-dbf, the Perl XBase module and shapelib.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "index_fixtures.h"
#include "test_support.h"

using namespace xtest;

namespace {

// Directory of the peer scripts, set by the build through a macro that must expand to a string.
const std::string kPeers = XBASE_INTEROP_DIR;

// status is the raw value from pclose, so 0 means the command ran and exited with 0; it is -1 when
// the pipe could not be opened. output holds stdout and stderr together, ready to print when a
// check fails.
struct RunResult {
  int status;
  std::string output;
};

// The command goes through the shell unquoted, so paths put into it must hold no blanks or shell
// characters. Output is drained to its end before pclose, since a child facing a full pipe would
// otherwise block or be cut off.
RunResult Command(const std::string &cmd) {
  RunResult r{-1, ""};
  FILE *p = popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

std::string Python(const std::string &args) { return "/usr/bin/python3 " + kPeers + "/dbf_peer.py " + args; }
std::string Perl(const std::string &args) { return "/usr/bin/perl " + kPeers + "/xbase_peer.pl " + args; }

std::string Json(const std::string &s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      default:
        // The cast matters where char is signed: a high byte would otherwise be negative, pass
        // this test and be escaped as a control character.
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// What the peers are told about a column: its name, type and decimals. The width is left out.
struct FieldSpec {
  std::string name;
  char type;
  int dec;
};

// Writes one object with "fields", a list of [name, type, decimals], and "records", a list of
// rows. Every record value is written as a string, numbers and dates included, so the peers
// compare texts.
void WriteTableJson(const std::string &path, const std::vector<FieldSpec> &fields,
                    const std::vector<std::vector<std::string>> &records) {
  std::ofstream out(path);
  out << "{\"fields\": [";
  for (size_t i = 0; i < fields.size(); ++i)
    out << (i ? ", " : "") << "[" << Json(fields[i].name) << ", " << Json(std::string(1, fields[i].type)) << ", "
        << fields[i].dec << "]";
  out << "], \"records\": [";
  for (size_t r = 0; r < records.size(); ++r) {
    out << (r ? ", " : "") << "[";
    for (size_t i = 0; i < records[r].size(); ++i) out << (i ? ", " : "") << Json(records[r][i]);
    out << "]";
  }
  out << "]}\n";
}

// Every record of a table as the library reads it: field texts, memo texts.
bool DumpTable(CODE4 *cb, const std::string &table, const std::string &json) {
  DATA4 *d = D4OPEN(cb, table.c_str());
  if (d == nullptr) return false;
  std::vector<FieldSpec> fields;
  for (int j = 1; j <= D4NUM_FIELDS(d); ++j) {
    FIELD4 *f = D4FIELD_J(d, j);
    fields.push_back({F4NAME(f), static_cast<char>(F4TYPE(f)), F4DECIMALS(f)});
  }
  std::vector<std::vector<std::string>> records;
  // Any nonzero result ends the walk, the end of the table as well as an error; the error code
  // tested at the end tells them apart.
  for (int rc = D4TOP(d); rc == 0; rc = D4SKIP(d, 1)) {
    records.emplace_back();
    for (int j = 1; j <= D4NUM_FIELDS(d); ++j) records.back().push_back(M4STR(D4FIELD_J(d, j)));
  }
  WriteTableJson(json, fields, records);
  // The close runs first, so an error it raises is still seen in error_code.
  return D4CLOSE(d) == 0 && cb->error_code == 0;
}

// Each test instance gets one dialect as its parameter and a temporary directory of its own.
class Interop : public ::testing::TestWithParam<DialectCase> {
 protected:
  TempDir dir;
};

// The dialect's name becomes part of the test name, so names must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(All, Interop, ::testing::ValuesIn(xtest::Dialects()),
                         [](const auto &info) { return std::string(info.param.name); });

// Writes one record per memo length while collecting the same values in `expected`, then lets each
// Python reader check the closed table against that list in JSON form.
TEST_P(Interop, TablesOfTheLibraryReadBackByThePythonReaders) {
  const DialectCase &dc = GetParam();
  const FIELD4INFO fields[] = {
      {"name", 'C', 12, 0}, {"qty", 'N', 7, 0}, {"price", 'N', 10, 2}, {"ratio", 'F', 9, 3},
      {"born", 'D', 8, 0},  {"ok", 'L', 1, 0},  {"notes", 'M', 10, 0}, {nullptr, 0, 0, 0},
  };
  // The fields are declared in lower case above but are expected back in upper case.
  const std::vector<FieldSpec> specs = {{"NAME", 'C', 0}, {"QTY", 'N', 0}, {"PRICE", 'N', 2}, {"RATIO", 'F', 3},
                                        {"BORN", 'D', 0}, {"OK", 'L', 0},  {"NOTES", 'M', 0}};
  std::string table = dir.File("LIB.DBF");
  std::vector<std::vector<std::string>> expected;
  Base b(dc.dialect);
  DATA4 *d = D4CREATE(&b.cb, table.c_str(), fields, nullptr);
  ASSERT_NE(d, nullptr);
  // Every D4APPEND needs a started record, so one is started here and another after each append.
  // The one started after the last append is dropped without being appended.
  D4APPEND_START(d, 0);
  const auto &lengths = MemoLengths();
  for (size_t i = 0; i < lengths.size(); ++i) {
    char price[16], ratio[16], born[16];
    // Steps of 1.25 fit two decimals exactly, and the eighths below fit three, so rounding cannot
    // cause a mismatch. Row 0 has the price -3.00 and row 1 has -1.75 with a ratio of 0.125.
    std::snprintf(price, sizeof price, "%.2f", static_cast<double>(i) * 1.25 - 3);
    std::snprintf(ratio, sizeof ratio, "%.3f", static_cast<double>(i) / 8);
    // Row 13 gives 20030214; the day stays at 28 or below, so the date is valid in any month.
    std::snprintf(born, sizeof born, "%04zu%02zu%02zu", 1990 + i, 1 + i % 12, 1 + i % 28);
    // Rows 2 and 4 cover empty input: a blank name here and a blank date further down. The logical
    // field cycles through T, F and blank.
    std::string name = i == 2 ? "" : "row " + std::to_string(i);
    std::string ok = i % 3 == 0 ? "T" : i % 3 == 1 ? "F" : " ";
    std::string memo = MemoText(lengths[i], i);
    F4ASSIGN(D4FIELD_J(d, 1), name.c_str());
    // The product is cast before the subtraction because i is unsigned; row 0 must give -5000, not
    // a huge number.
    F4ASSIGN_LONG(D4FIELD_J(d, 2), static_cast<int32_t>(i * 1000) - 5000);
    F4ASSIGN(D4FIELD_J(d, 3), price);
    F4ASSIGN(D4FIELD_J(d, 4), ratio);
    F4ASSIGN(D4FIELD_J(d, 5), i == 4 ? "" : born);
    F4ASSIGN_CHAR(D4FIELD_J(d, 6), ok[0]);
    M4ASSIGN(D4FIELD_J(d, 7), memo.c_str());
    ASSERT_EQ(D4APPEND(d), 0);
    D4APPEND_START(d, 0);
    expected.push_back({name, std::to_string(static_cast<int32_t>(i * 1000) - 5000), price, ratio, i == 4 ? "" : born,
                        ok, memo});
  }
  // The readers are separate processes that see only the file, so the table has to be closed
  // before they run.
  ASSERT_EQ(D4CLOSE(d), 0);
  std::string json = dir.File("expected.json");
  WriteTableJson(json, specs, expected);

  RunResult r = Command(Python("read dbfread " + table + " " + json));
  EXPECT_EQ(r.status, 0) << r.output;
  if (dc.dialect != Dialect4::DBase4) {  // python-dbf does not read dBASE IV memo tables
    r = Command(Python("read dbf " + table + " " + json));
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

// The script writes each table together with a JSON file of its contents. The library dumps the
// table in the same JSON form, and the script then compares the two.
TEST(InteropPeers, PythonDbfTablesOpenThroughTheLibrary) {
  TempDir dir;
  RunResult w = Command(Python("write " + dir.Path()));
  ASSERT_EQ(w.status, 0) << w.output;
  for (const char *name : {"PYDB3", "PYFOX", "PYCLP"}) {
    SCOPED_TRACE(name);
    Base b(Dialect4::DBase3);
    std::string dump = dir.File(std::string(name) + ".dump.json");
    // The name is passed without an extension, so this also relies on the open finding the table
    // from its bare name.
    ASSERT_TRUE(DumpTable(&b.cb, dir.File(name), dump));
    // The dump can succeed only if nothing failed; this also demands that the library reported no
    // message along the way.
    EXPECT_TRUE(b.hooks.messages.empty());
    RunResult r = Command(Python("compare " + dump + " " + dir.File(std::string(name) + ".expected.json")));
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

TEST(InteropPeers, PerlTablesOpenThroughTheLibrary) {
  TempDir dir;
  RunResult w = Command(Perl("write " + dir.Path()));
  ASSERT_EQ(w.status, 0) << w.output;
  for (const char *name : {"PLDB3", "PLDB4"}) {
    SCOPED_TRACE(name);
    // The tables are looked up under lower-case names but their expected contents under upper-case
    // ones: pldb3.dbf goes with PLDB3.expected.json.
    std::string lower = name;
    for (char &c : lower) c = static_cast<char>(tolower(c));
    Base b(Dialect4::DBase4);
    std::string dump = dir.File(lower + ".dump.json");
    ASSERT_TRUE(DumpTable(&b.cb, dir.File(lower + ".dbf"), dump));
    EXPECT_TRUE(b.hooks.messages.empty());
    // The Python script does the comparison here too; Perl only writes the tables.
    RunResult r = Command(Python("compare " + dump + " " + dir.File(std::string(name) + ".expected.json")));
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

TEST(InteropPeers, ShapelibTablesOpenThroughTheLibrary) {
  TempDir dir;
  std::string path = dir.File("shapes.dbf");
  DBFHandle h = DBFCreate(path.c_str());
  ASSERT_NE(h, nullptr);
  // DBFAddField returns the new field's index, counted from 0, while D4FIELD_J counts from 1:
  // VALUE is field 2 here and field 3 below.
  ASSERT_EQ(DBFAddField(h, "NAME", FTString, 20, 0), 0);
  ASSERT_EQ(DBFAddField(h, "ID", FTInteger, 9, 0), 1);
  ASSERT_EQ(DBFAddField(h, "VALUE", FTDouble, 12, 4), 2);
  ASSERT_EQ(DBFAddField(h, "FLAG", FTLogical, 1, 0), 3);
  ASSERT_EQ(DBFAddField(h, "DAY", FTDate, 8, 0), 4);
  const int rows = 300;
  for (int i = 0; i < rows; ++i) {
    DBFWriteStringAttribute(h, i, 0, ("shape " + std::to_string(i)).c_str());
    DBFWriteIntegerAttribute(h, i, 1, i * 31 - 1000);
    DBFWriteDoubleAttribute(h, i, 2, i / 4.0);
    DBFWriteLogicalAttribute(h, i, 3, i % 2 ? 'T' : 'F');
    char day[] = "20240229";
    // The eight digits go into the field as raw bytes, with no number or text formatting by
    // shapelib.
    DBFWriteAttributeDirectly(h, i, 4, day);
  }
  // Shapelib may hold the current record and the header back until the close, so the library must
  // not open the file earlier.
  DBFClose(h);

  Base b(Dialect4::DBase3);
  DATA4 *d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(D4NUM_FIELDS(d), 5);
  EXPECT_EQ(D4RECCOUNT(d), rows);
  EXPECT_STREQ(F4NAME(D4FIELD_J(d, 3)), "VALUE");
  EXPECT_EQ(F4DECIMALS(D4FIELD_J(d, 3)), 4);
  int i = 0;
  for (int rc = D4TOP(d); rc == 0; rc = D4SKIP(d, 1), ++i) {
    std::string name = M4STR(D4FIELD_J(d, 1));
    // The field comes back padded to its 20 characters, so trailing blanks are cut before
    // comparing. An all-blank field would give an empty text, as npos + 1 is 0.
    EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), "shape " + std::to_string(i));
    EXPECT_EQ(F4INT(D4FIELD_J(d, 2)), i * 31 - 1000);
    char value[16];
    // The stored text is compared whole, leading blanks included: row 1 must read as 0.2500
    // right-aligned in 12 characters.
    std::snprintf(value, sizeof value, "%12.4f", i / 4.0);
    EXPECT_STREQ(M4STR(D4FIELD_J(d, 3)), value);
    EXPECT_EQ(F4CHAR(D4FIELD_J(d, 4)), i % 2 ? 'T' : 'F');
    EXPECT_STREQ(M4STR(D4FIELD_J(d, 5)), "20240229");
  }
  // The loop also stops on an error, so the count shows that all 300 rows were visited.
  EXPECT_EQ(i, rows);
  EXPECT_TRUE(b.hooks.messages.empty());
}

// Each index fixture is read by the Perl module: its key and FOR expressions
// must be the ones the library reads, its keys the ones the fixture wrote.
TEST(InteropPeers, PerlReadsTheIndexFixturesAsTheLibraryDoes) {
  const fixture::Tag name{"NAME", "UPPER(NAME)", "", false, false, 10, {{"ADAMS", 3}, {"BAKER", 1}, {"CLARK", 2}}};
  const fixture::Tag cust{"CUSTNO", "CUSTNO", "", true, false, 6, {{"100", 1}, {"200", 2}, {"300", 3}}};
  const fixture::Tag city{"CITY", "CITY", "CITY<>' '", false, true, 8, {{"OSLO", 2}, {"ROMA", 1}, {"WIEN", 4}}};
  // One index file: its bytes, the dialect that opens it and its tags in the order the library
  // should list them. perl_reads_filter says whether the FOR expression in the script's output is
  // compared.
  struct Case {
    Dialect4 dialect;
    std::string file;
    std::vector<uint8_t> bytes;
    std::vector<fixture::Tag> tags;
    bool perl_reads_filter;
  };
  // The compound FoxPro file is built from name, cust, city but expected as city, cust, name,
  // because its directory is sorted; the dBASE IV one keeps the order given.
  const Case cases[] = {
      {Dialect4::FoxPro, "tags.cdx", fixture::Cdx({name, cust, city}), {city, cust, name}, true},
      {Dialect4::DBase4, "tags.mdx", fixture::Mdx({name, cust, city}), {name, cust, city}, false},
      {Dialect4::Clipper, "custno.ntx", fixture::Ntx(cust), {cust}, false},
      {Dialect4::DBase3, "name.ndx", fixture::Ndx(name), {name}, false},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = dir.File(c.file);
    ASSERT_TRUE(fixture::WriteFile(path, c.bytes));
    Base b(c.dialect);
    // The index is opened on a scratch data handle instead of a real table. The handle must
    // outlive the index, so it is freed after I4CLOSE.
    DATA4 *scratch = d4scratch(&b.cb);
    // Files with several tags are opened as an index; a single-tag file is opened as a tag, from
    // which its index is reached.
    INDEX4 *ix = c.tags.size() > 1 ? I4OPEN(scratch, path.c_str()) : T4OPEN(scratch, nullptr, path.c_str())->index;
    ASSERT_NE(ix, nullptr);
    ASSERT_EQ(ix->tags.n_link, static_cast<int32_t>(c.tags.size()));
    // Passing nullptr yields the first tag, and passing a tag yields the one after it. The walk
    // runs in step with c.tags and must end in nullptr once they are used up.
    auto *tag = static_cast<TAG4 *>(L4NEXT(&ix->tags, nullptr));
    for (const fixture::Tag &want : c.tags) {
      ASSERT_NE(tag, nullptr);
      SCOPED_TRACE(want.name);
      if (c.tags.size() > 1) {
        EXPECT_EQ(std::string(tag->alias), want.name);
      }
      EXPECT_EQ(std::string(tag->expr), want.expr);
      // A tag without a FOR expression may have a null filter, which counts as empty here.
      EXPECT_EQ(std::string(tag->filter ? tag->filter : ""), want.filter);
      RunResult r = Command(Perl("index " + path + (c.tags.size() > 1 ? " " + want.name : "")));
      ASSERT_EQ(r.status, 0) << r.output;
      // The script's first line holds expression, filter, unique flag and format, split by tabs;
      // each later line holds a key, a tab and a record number. A column missing at the end of the
      // first line leaves its string empty.
      std::istringstream lines(r.output);
      std::string line, expr, filter, unique, format;
      std::getline(lines, line);
      std::istringstream head(line);
      std::getline(head, expr, '\t');
      std::getline(head, filter, '\t');
      std::getline(head, unique, '\t');
      std::getline(head, format, '\t');
      if (c.dialect == Dialect4::DBase4) {
        // The module reads a tag header's flags but not its expressions.
        EXPECT_EQ(std::stoi(format), tag->type_code);
        EXPECT_EQ(std::stoi(unique) != 0, tag->unique != 0);
      } else {
        EXPECT_EQ(expr, tag->expr);
      }
      if (c.perl_reads_filter) {
        EXPECT_EQ(filter, want.filter);
      }
      std::vector<fixture::Key> keys;
      while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        keys.push_back({line.substr(0, tab), static_cast<uint32_t>(std::stoul(line.substr(tab + 1)))});
      }
      // The sizes must agree before the loop indexes both lists.
      ASSERT_EQ(keys.size(), want.keys.size()) << r.output;
      for (size_t k = 0; k < keys.size(); ++k) {
        // The wanted values carry no padding, so the script has to return keys without their
        // trailing blanks: ADAMS, not ten characters.
        EXPECT_EQ(keys[k].value, want.keys[k].value);
        EXPECT_EQ(keys[k].record, want.keys[k].record);
      }
      tag = static_cast<TAG4 *>(L4NEXT(&ix->tags, tag));
    }
    EXPECT_EQ(tag, nullptr);
    I4CLOSE(ix);
    d4scratchFree(scratch);
  }
}

}  // namespace
