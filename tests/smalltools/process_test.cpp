// gandrupe.exe and holmestra.exe started as a user starts them, from a fresh program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using smalltools_test::AppPathsGuard;
using smalltools_test::PolicyGuard;
using smalltools_test::PolicyKey;

namespace {

// The folder of the running test executable, where the built gandrupe.exe and holmestra.exe are
// expected; the path is limited to MAX_PATH characters.
fs::path TestsFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

class Process {
 public:
  Process(const fs::path& exe, const std::wstring& arguments = {}) {
    // The executable is quoted so that a path with spaces stays one argument, and the arguments
    // follow after one space.
    std::wstring command = L"\"" + exe.wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command buffer, hence command.data(). The child's working
    // folder is its own folder, where its ini and Language files lie.
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, exe.parent_path().c_str(),
                              &startup, &info_);
  }
  ~Process() {
    // When the start failed, info_ holds no handles and nothing is closed.
    if (!started_) return;
    // A child still running is killed and given up to five seconds to end before both handles are
    // closed.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  bool Started() const { return started_; }
  // The exit code, or STILL_ACTIVE when it did not end within the time.
  DWORD WaitExit(DWORD ms) const {
    WaitForSingleObject(info_.hProcess, ms);
    // Set beforehand so that a failed query also reads as still running.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  // A visible top-level window of the process with that class (empty: any) and text (empty: any).
  HWND Window(const std::wstring& className, const std::wstring& text = {}, DWORD boundMs = 15000) const {
    // Polls every 50 ms until a match is found, boundMs has passed, or the process has ended. As a
    // do-while, a bound of 0 makes exactly one search, which is how a test checks that no such
    // window exists at that moment.
    DWORD start = GetTickCount();
    do {
      struct Search {
        DWORD id;
        const std::wstring &className, &text;
        HWND found = nullptr;
      } search{info_.dwProcessId, className, text};
      EnumWindows(
          [](HWND hwnd, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD id = 0;
            GetWindowThreadProcessId(hwnd, &id);
            wchar_t name[256] = {}, caption[256] = {};
            GetClassNameW(hwnd, name, 256);
            GetWindowTextW(hwnd, caption, 256);
            if (id == s.id && IsWindowVisible(hwnd) && (s.className.empty() || s.className == name) &&
                (s.text.empty() || s.text == caption)) {
              s.found = hwnd;
              // FALSE stops EnumWindows at the first match.
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      if (search.found) return search.found;
      Sleep(50);
    } while (GetTickCount() - start < boundMs && WaitExit(0) == STILL_ACTIVE);
    return nullptr;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

// The text of a message box's window.
std::wstring MessageText(HWND box) {
  std::wstring text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM context) -> BOOL {
        wchar_t name[64] = {}, caption[1024] = {};
        GetClassNameW(child, name, 64);
        GetWindowTextW(child, caption, 1024);
        // Only Static children count, in enumeration order, so the buttons' texts are left out.
        if (std::wstring(name) == L"Static") *reinterpret_cast<std::wstring*>(context) += caption;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

class SmallToolProcess : public ::testing::Test {
 protected:
  SmallToolProcess() {
    // Each test runs copies from a fresh temporary folder with no settings or language files;
    // copy_file throws, failing the test, if an executable is missing.
    for (const char* exe : {"gandrupe.exe", "holmestra.exe"})
      fs::copy_file(TestsFolder() / exe, fs::path(sys::Widen(folder_.Path())) / exe);
  }
  fs::path Exe(const char* name) const { return fs::path(sys::Widen(folder_.Path())) / name; }

  testing_support::TempFolder folder_;
};

}  // namespace

TEST_F(SmallToolProcess, PathsManagerRegistersAProgramFileWithoutItsWindow) {
  AppPathsGuard paths;
  std::string stem = "zarnik_process_" + std::to_string(GetCurrentProcessId());
  std::string tool = folder_.Write("Tools\\" + stem + ".exe", "MZ");
  paths.Forget(stem + ".exe");
  // The tool's path is quoted as a single argument.
  Process gandrupe(Exe("gandrupe.exe"), L"\"" + sys::Widen(tool) + L"\"");
  ASSERT_TRUE(gandrupe.Started());
  // #32770 is the window class that message boxes use.
  HWND box = gandrupe.Window(L"#32770");
  ASSERT_TRUE(box);
  EXPECT_EQ(MessageText(box), sys::Widen(tool + " - The path succesfully added to psevdonims list!"));
  // A bound of 0 checks once that the main window is not open.
  EXPECT_FALSE(gandrupe.Window(L"", L"Zarnik Paths v 3.0", 0));
  auto entry = AppPathsGuard::Entry(stem + ".exe");
  EXPECT_EQ(entry.GetString(""), "\"" + tool + "\"");
  EXPECT_EQ(entry.GetString("Path"), folder_.Path() + "\\Tools\\");
  // Presses OK on the box, after which the process must end with code 0.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(gandrupe.WaitExit(10000), 0u);
}

TEST_F(SmallToolProcess, PathsManagerOpensItsWindowForAFolderArgumentAndHoldsTheSuiteMutex) {
  // A folder is not a file to register, so the window opens.
  Process gandrupe(Exe("gandrupe.exe"), L"\"" + sys::Widen(folder_.Path()) + L"\"");
  EXPECT_TRUE(gandrupe.Window(L"", L"Zarnik Paths v 3.0"));
  // Only checks that a mutex by that name exists while the copy runs.
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Zarnik Utilities Mutex");
  EXPECT_TRUE(mutex);
  if (mutex) CloseHandle(mutex);
}

TEST_F(SmallToolProcess, ASecondCopyEndsUnlessTheFirstShowsAnotherCaption) {
  PolicyGuard guard;
  Process first(Exe("holmestra.exe"));
  ASSERT_TRUE(first.Window(L"", L"VazorudaDuv 3.1"));
  Process second(Exe("holmestra.exe"));
  // The second copy must end by itself, with code 0, while the first keeps running.
  EXPECT_EQ(second.WaitExit(15000), 0u);
  EXPECT_EQ(first.WaitExit(0), static_cast<DWORD>(STILL_ACTIVE));
}

TEST_F(SmallToolProcess, ATranslatedCaptionLetsASecondCopyStart) {
  PolicyGuard guard;
  folder_.Write("ralvinto.ini", "[Main]\r\nlanguage=german\r\n");
  // The caption becomes Pfade, and a second copy then starts and shows its own window.
  folder_.Write("Language\\gandrupe_german.lng", "[MainWindow]\r\n0=Pfade\r\n");
  Process first(Exe("gandrupe.exe"));
  ASSERT_TRUE(first.Window(L"", L"Pfade"));
  Process second(Exe("gandrupe.exe"));
  EXPECT_TRUE(second.Window(L"", L"Pfade"));
  EXPECT_EQ(second.WaitExit(0), static_cast<DWORD>(STILL_ACTIVE));
}

TEST_F(SmallToolProcess, RestrictManagerAppendsTheSwitchsProgramAndOpensItsWindow) {
  PolicyGuard guard;
  auto block = PolicyKey().Sub("DisallowRun");
  // The new entry must take 3, after the existing 1 and 2.
  block.SetString("1", "a.exe");
  block.SetString("2", "b.exe");
  Process holmestra(Exe("holmestra.exe"), L"/add_to_include_list calc.exe");
  EXPECT_TRUE(holmestra.Window(L"", L"VazorudaDuv 3.1"));
  EXPECT_EQ(block.GetString("3"), "calc.exe");
}

TEST_F(SmallToolProcess, RestrictManagerEndsAtItsCloseAfterEitherSwitch) {
  PolicyGuard guard;
  // Each process object ends with its iteration, so the two runs do not overlap.
  for (const wchar_t* switchName : {L"/add_to_exclude_list", L"/add_to_include_list"}) {
    Process holmestra(Exe("holmestra.exe"), std::wstring(switchName) + L" C:\\Tools\\calc.exe");
    HWND window = holmestra.Window(L"", L"VazorudaDuv 3.1");
    ASSERT_TRUE(window) << sys::Narrow(switchName);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(holmestra.WaitExit(5000), 0u) << sys::Narrow(switchName);
  }
  // The exclude switch writes to the VazorudaDuv subkey and the include switch to DisallowRun.
  EXPECT_EQ(PolicyKey().Sub("VazorudaDuv").GetString("1"), "calc.exe");
  EXPECT_EQ(PolicyKey().Sub("DisallowRun").GetString("1"), "calc.exe");
}

TEST_F(SmallToolProcess, RestrictManagerAsksItsAllowOnlyQuestionInABoxOfItsWindowAndEndsOnTheAnswer) {
  PolicyGuard guard;
  // The stored mode is allow-only-listed, so the close asks its question.
  PolicyKey().SetDword("VazorudaDuv", 1);
  Process holmestra(Exe("holmestra.exe"), L"/add_to_exclude_list calc.exe");
  HWND window = holmestra.Window(L"", L"VazorudaDuv 3.1");
  ASSERT_TRUE(window);
  // A close from outside, while another window may be active.
  PostMessageW(window, WM_CLOSE, 0, 0);
  HWND question = holmestra.Window(L"#32770");
  ASSERT_TRUE(question);
  // The question box is owned by the main window.
  EXPECT_EQ(GetWindow(question, GW_OWNER), window);
  PostMessageW(question, WM_COMMAND, IDYES, 0);
  EXPECT_EQ(holmestra.WaitExit(5000), 0u);
  EXPECT_EQ(PolicyKey().Sub("VazorudaDuv").GetString("1"), "calc.exe");
}
