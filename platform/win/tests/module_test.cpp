#include <dlfcn.h>
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Modules, LoadByNameRunsLoadEntryAndBindsByNameAndOrdinal) {
  HINSTANCE a = LoadLibrary("WINFIXA");
  ASSERT_GE(a, 32);
  EXPECT_EQ(GetModuleHandle("winfixa"), a);
  EXPECT_EQ(GetModuleHandle("WINFIXA.DLL"), a);
  auto add = win16::Export<INT16 (*)(INT16, INT16)>(a, "FIXA_ADD");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(reinterpret_cast<FARPROC>(add), GetProcAddress(a, MAKEINTRESOURCE(1)));
  EXPECT_EQ(add(2, 3), 5);
  auto loads = win16::Export<INT16 (*)()>(a, "FIXA_LOADS");
  EXPECT_EQ(loads(), 10000 + 1024);  // one load entry call, the .def's heap size
  EXPECT_EQ(GetProcAddress(a, MAKEINTRESOURCE(99)), nullptr);
  EXPECT_EQ(GetProcAddress(a, "LibMain"), nullptr);  // not an export
  char path[4096];
  ASSERT_GT(GetModuleFileName(a, path, sizeof path), 0);
  EXPECT_NE(std::string(path).find("libWINFIXA.so"), std::string::npos);
  FreeLibrary(a);
  EXPECT_EQ(GetModuleHandle("WINFIXA"), 0);
  EXPECT_EQ(GetProcAddress(a, "FIXA_ADD"), nullptr);  // stale handle refused
}

TEST(Modules, ImportsAreBoundByOrdinalAndReleasedWithTheImporter) {
  HINSTANCE b = LoadLibrary("WINFIXB");
  ASSERT_GE(b, 32);
  HINSTANCE a = GetModuleHandle("WINFIXA");
  ASSERT_NE(a, 0);
  auto calls = win16::Export<INT16 (*)(INT16)>(b, 7);
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(calls(1), 101);
  EXPECT_EQ(LoadLibrary("WINFIXB"), b);
  EXPECT_EQ(GetModuleUsage(b), 2);
  FreeLibrary(b);
  EXPECT_NE(GetModuleHandle("WINFIXA"), 0);
  FreeLibrary(b);
  EXPECT_EQ(GetModuleHandle("WINFIXB"), 0);
  EXPECT_EQ(GetModuleHandle("WINFIXA"), 0);
}

TEST(Modules, LoadErrorsByName) {
  EXPECT_EQ(LoadLibrary("NOSUCHMOD"), WIN16_LOAD_FILE_NOT_FOUND);
  EXPECT_EQ(LoadLibrary(""), WIN16_LOAD_FILE_NOT_FOUND);
  EXPECT_EQ(GetModuleHandle("NOSUCHMOD"), 0);
  // A library without a module record: the layer's own.
  Dl_info self{};
  ASSERT_NE(dladdr(reinterpret_cast<void *>(&LoadLibrary), &self), 0);
  EXPECT_EQ(LoadLibrary(self.dli_fname), WIN16_LOAD_NOT_A_MODULE);
  // An import that cannot be loaded: WINFIXB alone on the module path.
  const char *path = std::getenv("QORVA_MODULE_PATH");
  ASSERT_NE(path, nullptr);
  std::string saved = path;
  std::filesystem::path alone = std::filesystem::path(::testing::TempDir()) / "winfixb_alone";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(saved + "/libWINFIXB.so", alone / "libWINFIXB.so",
                             std::filesystem::copy_options::overwrite_existing);
  setenv("QORVA_MODULE_PATH", alone.c_str(), 1);
  EXPECT_EQ(LoadLibrary("WINFIXB"), WIN16_LOAD_REFUSED);
  setenv("QORVA_MODULE_PATH", saved.c_str(), 1);
  EXPECT_EQ(GetModuleHandle("WINFIXB"), 0);
  std::filesystem::remove_all(alone);
}

void FirstProc() {}
void SecondProc() {}

TEST(Modules, ProcedureTokens) {
  DWORD first = Win16ProcToken(FirstProc);
  DWORD second = Win16ProcToken(SecondProc);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(Win16ProcToken(FirstProc), first) << "the same procedure, the same token";
  EXPECT_EQ(Win16TokenProc(first), &FirstProc);
  EXPECT_EQ(Win16TokenProc(second), &SecondProc);
  EXPECT_EQ(Win16ProcToken(nullptr), 0u);
  // Values that are no token: none, another kind's handle, past 16 bits.
  HWND desktop = GetDesktopWindow();
  for (DWORD value : {DWORD{0}, DWORD{desktop}, first | 0x10000u}) EXPECT_EQ(Win16TokenProc(value), nullptr) << value;
}

}  // namespace
