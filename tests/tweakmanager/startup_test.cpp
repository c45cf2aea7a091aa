// The tweak manager started as a user starts it: a real process in a fresh program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/process.h"
#include "sys/text.h"
#include "tweakmanager/mainform.h"

namespace fs = std::filesystem;

namespace {

// Returns the folder of the running test executable, taken from the full path of the process's own
// module; telquara.exe and main.dll are copied from here and read in place by the resource test.
fs::path TestsFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

// A fresh suite folder with the tweak manager and main.dll in it.
class ProgramFolder {
 public:
  // The name joins the process id with a counter shared by every instance, for example
  // zarnik_startup_4242_0 and then zarnik_startup_4242_1, so folders made in one run or by
  // parallel runs stay apart. A leftover folder of the same name is removed before it is
  // recreated.
  ProgramFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = fs::path(temp) / ("zarnik_startup_" + std::to_string(GetCurrentProcessId()) + "_" +
                              std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    // std::filesystem::copy_file throws if the built program is absent from the tests folder, so
    // the test fails at once instead of starting nothing.
    fs::copy_file(TestsFolder() / "telquara.exe", path_ / "telquara.exe");
    fs::copy_file(TestsFolder() / "main.dll", path_ / "main.dll");
    // Not the first run: the first run's snapshot and its notice are not what these tests are about.
    Write("telquara.ini", "[Preference]\r\nFirstRun=0\r\n");
  }
  // The error_code overload keeps the destructor from throwing if the program still holds a file
  // in the folder open.
  ~ProgramFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  // Creates any folders the relative path names, then writes in binary mode so the \r\n line ends
  // of ini text reach the file as given.
  void Write(const fs::path& relative, const std::string& bytes) const {
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
  // One counter for all ProgramFolder objects in the process, as an inline static member.
  static inline int counter_ = 0;
};

using testing_support::Process;

// Reads at most 512 wide characters and converts exactly the n that GetWindowTextW reports; a
// failed read gives n = 0 and so an empty string.
std::string WindowText(HWND hwnd) {
  wchar_t text[512];
  int n = GetWindowTextW(hwnd, text, 512);
  return sys::Narrow(std::wstring_view(text, n));
}

// The visible main window of the process once its caption carries the loading time.
HWND WaitForMainWindow(DWORD processId, DWORD ms = 60000) {
  // State handed to the EnumWindows callback through its LPARAM; found stays null until a window
  // matches.
  struct Search {
    DWORD pid;
    HWND found;
  } search{processId, nullptr};
  // Polls every 100 ms, so the default 60000 ms allows up to 600 passes before nullptr is
  // returned.
  for (DWORD waited = 0; waited < ms; waited += 100) {
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD pid = 0;
          GetWindowThreadProcessId(hwnd, &pid);
          if (pid == s->pid && IsWindowVisible(hwnd) && WindowText(hwnd).find(" ]") != std::string::npos) {
            s->found = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(100);
  }
  return nullptr;
}

// Posting instead of sending keeps the test thread from blocking on the program's message loop;
// the program must then end within 20 seconds, so WaitExit must not report STILL_ACTIVE.
void CloseProgram(HWND main, const Process& process) {
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_NE(process.WaitExit(20000), STILL_ACTIVE);
}

}  // namespace

TEST(TweakManagerStartup, ShowsMainWindowWithLoadingTimeAndMakesFolders) {
  ProgramFolder folder;
  Process program(folder.Path() / "telquara.exe");
  ASSERT_TRUE(program.Started());
  HWND main = WaitForMainWindow(program.Id());
  ASSERT_NE(main, nullptr);
  // regex_match must cover the whole caption, including the two spaces before the bracket; the
  // caption is streamed on failure.
  EXPECT_TRUE(std::regex_match(WindowText(main),
                               std::regex(R"(Tweak Manager - All Themes  \[ Time of the loading - \d+ msec \])")))
      << WindowText(main);
  // Every one of these folders must exist right after startup; Undo\Telquara sits inside Undo.
  for (const char* sub : {"Plugins", "Skins", "Update", "Logs", "Language", "Undo", "Undo\\Telquara"})
    EXPECT_TRUE(fs::is_directory(folder.Path() / sub)) << sub;
  // getos maps this system to an OsCode: no operating-system dialog is open.
  HWND osDialog = FindWindowW(nullptr, L"Zarnik Tweaker Professional");
  // The dialog may exist but hidden, so either state passes.
  EXPECT_TRUE(osDialog == nullptr || !IsWindowVisible(osDialog));
  CloseProgram(main, program);
}

TEST(TweakManagerStartup, SecondStartBringsTheFirstCopyBackAndEnds) {
  ProgramFolder folder;
  Process first(folder.Path() / "telquara.exe");
  HWND main = WaitForMainWindow(first.Id());
  ASSERT_NE(main, nullptr);
  // Minimizes the first copy and waits up to 5 seconds (50 × 100 ms) for it, so the later check
  // can only pass if the second start restored it.
  ShowWindow(main, SW_MINIMIZE);
  for (int i = 0; i < 50 && !IsIconic(main); ++i) Sleep(100);
  ASSERT_TRUE(IsIconic(main));

  Process second(folder.Path() / "telquara.exe");
  ASSERT_TRUE(second.Started());
  // The second copy must end by itself with exit code 0 within 30 seconds.
  EXPECT_EQ(second.WaitExit(30000), 0u);
  // Another window of up to 5 seconds for the first copy to come back from the taskbar.
  for (int i = 0; i < 50 && IsIconic(main); ++i) Sleep(100);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_TRUE(IsWindowVisible(main));
  CloseProgram(main, first);
}

TEST(TweakManagerStartup, LanguageFileReplacesCaptionsAndMessages) {
  ProgramFolder folder;
  // ralvinto.ini selects german, and the language file gives messages 65, 66 and 14, which the
  // expected caption shows as "Ladezeit -", "ms" and "Alle Themen".
  folder.Write("ralvinto.ini", "[main]\r\nlanguage=german\r\n");
  folder.Write("Language\\telquara_german.lng",
               "[main]\r\nDisplayname=Deutsch\r\nname=german\r\n"
               "[messages]\r\n65=Ladezeit -\r\n66=ms\r\n14=Alle Themen\r\n");
  Process program(folder.Path() / "telquara.exe");
  HWND main = WaitForMainWindow(program.Id());
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(std::regex_match(WindowText(main), std::regex(R"(Tweak Manager - Alle Themen  \[ Ladezeit - \d+ ms \])")))
      << WindowText(main);
  CloseProgram(main, program);
}

namespace {

// A text of a module's version resource, as Explorer's properties show it.
std::string VersionText(const fs::path& module, const char* name) {
  // The first call sizes the version block; a size of 0 means there is no version resource. Any
  // failure gives an empty string.
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(module.c_str(), &ignored);
  std::vector<BYTE> data(size);
  if (!size || !GetFileVersionInfoW(module.c_str(), 0, size, data.data())) return {};
  wchar_t* text = nullptr;
  UINT length = 0;
  // Only the string table under the 040904B0 block is read; strings stored under another block
  // come back empty.
  std::wstring path = L"\\StringFileInfo\\040904B0\\" + sys::Widen(name);
  // A value that exists but has zero length counts as missing.
  if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) || !length) return {};
  return sys::Narrow(text);
}

}  // namespace

TEST(TweakManagerStartup, TheProgramCarriesItsIconVersionManifestAndPictures) {
  fs::path exe = TestsFolder() / "telquara.exe";
  EXPECT_EQ(VersionText(exe, "FileDescription"), "Tweak Manager");
  EXPECT_EQ(VersionText(exe, "ProductName"), "Zarnik Utilities");
  EXPECT_TRUE(std::regex_match(VersionText(exe, "FileVersion"), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
  EXPECT_EQ(VersionText(exe, "OriginalFilename"), "telquara.exe");
  EXPECT_EQ(VersionText(TestsFolder() / "main.dll", "ProductName"), "Zarnik Utilities");

  // Loaded as a data file and image resource, so no code in the program runs while its resources
  // are read.
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // One icon, the application's, first for Explorer.
  int icons = 0;
  // The callback adds one to the int reached through the LONG_PTR for each RT_GROUP_ICON name.
  EnumResourceNamesW(module, RT_GROUP_ICON, [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) -> BOOL {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
  }, reinterpret_cast<LONG_PTR>(&icons));
  EXPECT_EQ(icons, 1);
  // The icon group has resource id 1.
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  // Resource bytes carry no terminator, so the string length comes from SizeofResource.
  std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))), SizeofResource(module, manifest));
  EXPECT_NE(text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
            std::string::npos);
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  // Every picture the image lists load.
  std::vector<const char*> pictures;
  // Joins the three picture lists of the main form; each name must be present as an RT_RCDATA
  // resource of the program.
  for (const auto& list : {std::vector<const char*>(std::begin(tweakmanager::kToolIcons), std::end(tweakmanager::kToolIcons)),
                           std::vector<const char*>(std::begin(tweakmanager::kTreeIcons), std::end(tweakmanager::kTreeIcons)),
                           std::vector<const char*>(std::begin(tweakmanager::kKindIcons), std::end(tweakmanager::kKindIcons))})
    pictures.insert(pictures.end(), list.begin(), list.end());
  for (const char* picture : pictures)
    EXPECT_NE(FindResourceW(module, sys::Widen(picture).c_str(), RT_RCDATA), nullptr) << picture;
  // Frees the data-file module.
  FreeLibrary(module);
}
