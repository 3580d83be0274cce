#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <win16.h>
#include <win16/testing.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/win16_files_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    open_before_ = Win16OpenFileCount();
  }
  void TearDown() override {
    Win16ClearFileFaults();
    EXPECT_EQ(Win16OpenFileCount(), open_before_);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char *name) const { return dir_ + "/" + name; }
  std::string Contents(const char *name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const char *name, const std::string &bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  std::string dir_;
  DWORD open_before_ = 0;
};

TEST_F(Files, CreateWriteSeekReadAndTruncateByZeroWrite) {
  std::string p = Path("a.txt");
  HFILE f = _lcreat(p.c_str(), 0);
  ASSERT_GT(f, 0);
  EXPECT_NE(Win16FileDescriptor(f), -1);
  EXPECT_EQ(_lwrite(f, "hello world", 11), 11u);
  EXPECT_EQ(_llseek(f, 0, 1), 11);
  EXPECT_EQ(_llseek(f, -6, 2), 5);
  EXPECT_EQ(_lwrite(f, "", 0), 0u);  // cuts the file here
  EXPECT_EQ(_llseek(f, 0, 2), 5);
  EXPECT_EQ(_llseek(f, 1, 0), 1);
  char buf[16] = {};
  EXPECT_EQ(_lread(f, buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "ello");
  EXPECT_EQ(_lread(f, buf, sizeof buf), 0u);  // end of file
  EXPECT_EQ(_hwrite(f, "!!", 2), 2);
  EXPECT_EQ(_llseek(f, 0, 3), -1);  // no such origin
  EXPECT_EQ(_llseek(f, -100, 0), -1);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Contents("a.txt"), "hello!!");

  // _lcreat on an existing file truncates it.
  f = _lcreat(p.c_str(), 0);
  ASSERT_GT(f, 0);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Contents("a.txt"), "");
}

TEST_F(Files, OpenModesAndStaleHandles) {
  Put("r.txt", "data");
  std::string p = Path("r.txt");
  HFILE r = _lopen(p.c_str(), READ | OF_SHARE_DENY_WRITE);
  ASSERT_GT(r, 0);
  EXPECT_EQ(_lwrite(r, "x", 1), static_cast<UINT>(HFILE_ERROR));  // opened for reading
  EXPECT_EQ(Win16LastFileErrno(), EBADF);
  char buf[8] = {};
  EXPECT_EQ(_hread(r, buf, 8), 4);
  EXPECT_EQ(_lclose(r), 0);

  // A closed handle is refused by every call.
  EXPECT_EQ(_lread(r, buf, 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lwrite(r, "x", 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_hread(r, buf, 1), -1);
  EXPECT_EQ(_llseek(r, 0, 0), -1);
  EXPECT_EQ(_lclose(r), HFILE_ERROR);
  EXPECT_EQ(Win16Sync(r), -1);
  EXPECT_EQ(Win16FileDescriptor(r), -1);
  EXPECT_EQ(Win16LastFileErrno(), EBADF);
  EXPECT_EQ(_lclose(0), HFILE_ERROR);
  EXPECT_EQ(_lclose(-7), HFILE_ERROR);

  // A new open does not get the released number back at once.
  HFILE w = _lopen(p.c_str(), WRITE);
  ASSERT_GT(w, 0);
  EXPECT_NE(w, r);
  EXPECT_EQ(_lwrite(w, "DA", 2), 2u);
  EXPECT_EQ(Win16Sync(w), 0);
  EXPECT_EQ(_lclose(w), 0);
  EXPECT_EQ(Contents("r.txt"), "DAta");

  HFILE rw = _lopen(p.c_str(), READ_WRITE);
  ASSERT_GT(rw, 0);
  EXPECT_EQ(_lread(rw, buf, 2), 2u);
  EXPECT_EQ(_lwrite(rw, "TA", 2), 2u);
  EXPECT_EQ(_lclose(rw), 0);
  EXPECT_EQ(Contents("r.txt"), "DATA");
}

TEST_F(Files, OpenFileStyles) {
  OFSTRUCT of;
  std::string p = Path("o.txt");
  HFILE f = OpenFile(p.c_str(), &of, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
  ASSERT_GT(f, 0);
  EXPECT_EQ(of.nErrCode, 0u);
  EXPECT_STREQ(of.szPathName, p.c_str());
  EXPECT_EQ(_lwrite(f, "abc", 3), 3u);
  EXPECT_EQ(_lclose(f), 0);

  EXPECT_GT(OpenFile(p.c_str(), &of, OF_EXIST), 0);  // tests and closes
  f = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);  // path from the record
  ASSERT_GT(f, 0);
  char buf[4] = {};
  EXPECT_EQ(_lread(f, buf, 3), 3u);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(_lclose(f), 0);

  // OF_PARSE reports the full path and opens nothing; paths keep their case.
  std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  EXPECT_EQ(OpenFile("./Sub/../MiXed.TXT", &of, OF_PARSE), 0);
  EXPECT_EQ(std::string(of.szPathName), dir_ + "/MiXed.TXT");
  EXPECT_FALSE(std::filesystem::exists(Path("MiXed.TXT")));
  std::filesystem::current_path(cwd);

  EXPECT_EQ(OpenFile(p.c_str(), &of, OF_DELETE), 1);
  EXPECT_FALSE(std::filesystem::exists(p));
  EXPECT_EQ(OpenFile(p.c_str(), &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2u);
  EXPECT_EQ(OpenFile(p.c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2u);
}

TEST_F(Files, ErrorCodes) {
  OFSTRUCT of;
  std::string missing_dir = Path("nodir/x.txt");
  EXPECT_EQ(OpenFile(missing_dir.c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 3u);
  EXPECT_EQ(OpenFile(missing_dir.c_str(), &of, OF_CREATE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 3u);
  EXPECT_EQ(_lcreat(missing_dir.c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(Win16LastFileErrno(), ENOENT);

  std::string missing = Path("none.txt");
  EXPECT_EQ(OpenFile(missing.c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2u);
  EXPECT_EQ(_lopen(missing.c_str(), READ), HFILE_ERROR);

  // A directory is not a file: access denied, for reading and for creating.
  EXPECT_EQ(OpenFile(dir_.c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 5u);
  EXPECT_EQ(OpenFile(dir_.c_str(), &of, OF_CREATE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 5u);

  // A file under a plain file: path not found.
  Put("plain", "x");
  EXPECT_EQ(OpenFile(Path("plain/y").c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 3u);
}

TEST_F(Files, ReadOnlyFiles) {
  std::string p = Path("ro.txt");
  HFILE f = _lcreat(p.c_str(), 1);  // attribute 1: read-only
  ASSERT_GT(f, 0);
  EXPECT_EQ(_lwrite(f, "ok", 2), 2u);  // the creating handle may still write
  EXPECT_EQ(_lclose(f), 0);
  struct stat st;
  ASSERT_EQ(Win16Stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_EQ(st.st_size, 2);
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(p.c_str(), &of, OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 5u);
  EXPECT_EQ(_lcreat(p.c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(Win16LastFileErrno(), EACCES);
}

TEST_F(Files, RenameRemoveStat) {
  Put("a", "1");
  std::string a = Path("a"), b = Path("b");
  EXPECT_EQ(Win16Rename(a.c_str(), b.c_str()), 0);
  EXPECT_EQ(Win16Stat(a.c_str(), nullptr), -1);
  EXPECT_EQ(Win16LastFileErrno(), ENOENT);
  EXPECT_EQ(Win16Stat(b.c_str(), nullptr), 0);
  EXPECT_EQ(Win16Remove(b.c_str()), 0);
  EXPECT_EQ(Win16Remove(b.c_str()), -1);
  EXPECT_EQ(Win16Rename(a.c_str(), b.c_str()), -1);
}

TEST_F(Files, CountedFaultsFireOnceAfterMatchingCalls) {
  Put("t.dat", "0123456789");
  std::string p = Path("t.dat"), other = Path("u.dat");
  Put("u.dat", "x");
  OFSTRUCT of;

  // The second open of a path holding "t.dat" fails; others pass.
  Win16InjectFileFault(WIN16_FAULT_OPEN, "t.dat", 1, EACCES);
  HFILE f1 = _lopen(other.c_str(), READ);
  HFILE f2 = _lopen(p.c_str(), READ);
  ASSERT_GT(f1, 0);
  ASSERT_GT(f2, 0);
  EXPECT_EQ(OpenFile(p.c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 5u);
  EXPECT_EQ(Win16LastFileErrno(), EACCES);
  HFILE f3 = OpenFile(p.c_str(), &of, OF_READ);  // fired once only
  ASSERT_GT(f3, 0);

  Win16InjectFileFault(WIN16_FAULT_SEEK, "t.dat", 0, EIO);
  EXPECT_EQ(_llseek(f1, 0, 0), 0);  // another path
  EXPECT_EQ(_llseek(f2, 3, 0), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(_llseek(f2, 3, 0), 3);

  Win16InjectFileFault(WIN16_FAULT_SYNC, nullptr, 0, EIO);
  EXPECT_EQ(Win16Sync(f1), -1);
  EXPECT_EQ(Win16Sync(f1), 0);

  // A failed close still releases the handle.
  Win16InjectFileFault(WIN16_FAULT_CLOSE, "t.dat", 1, ENOSPC);
  EXPECT_EQ(_lclose(f2), 0);
  EXPECT_EQ(_lclose(f3), HFILE_ERROR);
  EXPECT_EQ(Win16LastFileErrno(), ENOSPC);
  EXPECT_EQ(Win16FileDescriptor(f3), -1);
  EXPECT_EQ(_lclose(f1), 0);

  Win16InjectFileFault(WIN16_FAULT_CREATE, "new", 0, ENOSPC);
  EXPECT_EQ(OpenFile(Path("new").c_str(), &of, OF_CREATE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 39u);
  EXPECT_FALSE(std::filesystem::exists(Path("new")));

  Win16InjectFileFault(WIN16_FAULT_CREATE, "new", 0, EMFILE);
  EXPECT_EQ(_lcreat(Path("new").c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(Win16LastFileErrno(), EMFILE);
  Win16InjectFileFault(WIN16_FAULT_OPEN, "u.dat", 0, EMFILE);
  EXPECT_EQ(OpenFile(other.c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 4u);

  // Rename matches either name; remove and stat are counted too.
  Win16InjectFileFault(WIN16_FAULT_RENAME, "z.dat", 0, EXDEV);
  EXPECT_EQ(Win16Rename(other.c_str(), Path("z.dat").c_str()), -1);
  EXPECT_EQ(Win16LastFileErrno(), EXDEV);
  EXPECT_TRUE(std::filesystem::exists(other));
  Win16InjectFileFault(WIN16_FAULT_REMOVE, nullptr, 0, EBUSY);
  EXPECT_EQ(Win16Remove(other.c_str()), -1);
  EXPECT_TRUE(std::filesystem::exists(other));
  Win16InjectFileFault(WIN16_FAULT_REMOVE, nullptr, 0, EACCES);
  EXPECT_EQ(OpenFile(other.c_str(), &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 5u);
  Win16InjectFileFault(WIN16_FAULT_STAT, "u.dat", 2, EIO);
  EXPECT_EQ(Win16Stat(other.c_str(), nullptr), 0);
  EXPECT_EQ(Win16Stat(other.c_str(), nullptr), 0);
  EXPECT_EQ(Win16Stat(other.c_str(), nullptr), -1);
  EXPECT_EQ(Win16Stat(other.c_str(), nullptr), 0);

  // Cleared faults never fire.
  Win16InjectFileFault(WIN16_FAULT_STAT, nullptr, 0, EIO);
  Win16ClearFileFaults();
  EXPECT_EQ(Win16Stat(other.c_str(), nullptr), 0);
}

TEST_F(Files, WriteFaultGivesShortCountAtTheMark) {
  std::string p = Path("w.dat");
  HFILE f = _lcreat(p.c_str(), 0);
  ASSERT_GT(f, 0);
  Win16InjectFileFault(WIN16_FAULT_WRITE, "w.dat", 10, ENOSPC);
  EXPECT_EQ(_lwrite(f, "abcdef", 6), 6u);
  EXPECT_EQ(_lwrite(f, "ghijkl", 6), 4u);  // crosses the mark: short count
  EXPECT_EQ(Win16LastFileErrno(), ENOSPC);
  EXPECT_EQ(_lwrite(f, "mn", 2), 2u);  // fired once

  Win16InjectFileFault(WIN16_FAULT_WRITE, nullptr, 12, EIO);
  EXPECT_EQ(_hwrite(f, "op", 2), -1);  // already at the mark: fails outright
  EXPECT_EQ(Win16LastFileErrno(), EIO);
  Win16InjectFileFault(WIN16_FAULT_WRITE, nullptr, 0, EIO);
  EXPECT_EQ(_lwrite(f, "q", 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Contents("w.dat"), "abcdefghijmn");
}

TEST_F(Files, ReadFaultGivesShortCountAtTheMark) {
  Put("r.dat", "0123456789");
  std::string p = Path("r.dat");
  HFILE f = _lopen(p.c_str(), READ);
  ASSERT_GT(f, 0);
  char buf[16] = {};
  Win16InjectFileFault(WIN16_FAULT_READ, "r.dat", 4, EIO);
  EXPECT_EQ(_lread(f, buf, 3), 3u);
  EXPECT_EQ(_lread(f, buf, 3), 1u);  // up to the mark, then the failure
  EXPECT_EQ(Win16LastFileErrno(), EIO);
  EXPECT_EQ(_lread(f, buf, 3), 3u);

  // A read that meets the end of the file first leaves the fault armed.
  Win16InjectFileFault(WIN16_FAULT_READ, "r.dat", 100, EIO);
  EXPECT_EQ(_llseek(f, 0, 0), 0);
  EXPECT_EQ(_lread(f, buf, sizeof buf), 10u);
  Win16ClearFileFaults();

  Win16InjectFileFault(WIN16_FAULT_READ, nullptr, 0, EIO);
  EXPECT_EQ(_llseek(f, 0, 0), 0);
  EXPECT_EQ(_lread(f, buf, 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(f), 0);
}

TEST_F(Files, ZeroByteWriteAtTheMarkFails) {
  Put("z.dat", "abcdef");
  HFILE f = _lopen(Path("z.dat").c_str(), WRITE);
  ASSERT_GT(f, 0);
  Win16InjectFileFault(WIN16_FAULT_WRITE, nullptr, 0, EIO);
  EXPECT_EQ(_lwrite(f, "", 0), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Contents("z.dat"), "abcdef");  // not cut
}

}  // namespace
