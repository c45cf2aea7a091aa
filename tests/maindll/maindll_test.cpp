/*
 * Checks main.dll's exports: the language name read from ralvinto.ini beside the library, the OS
 * code, starting a program and waiting for it, command-line switch lookup, and the about box.
 * SuiteSettings writes that ini for one scope and removes it afterwards, so cases do not leak into
 * each other. The about box blocks its caller, so MessageBoxReader reads it from a second thread
 * and closes it, letting ShowAboutForm return.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "maindll/maindll.h"
#include "sys/command_line.h"
#include "sys/text.h"

namespace {

// The folder of the loaded main.dll, where get_lang_name looks for ralvinto.ini.
std::filesystem::path LibraryFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(GetModuleHandleW(L"main.dll"), path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

// Writes ralvinto.ini beside main.dll for the duration of a test.
class SuiteSettings {
 public:
  explicit SuiteSettings(const std::string& content) : path_(LibraryFolder() / "ralvinto.ini") {
    // Written in binary so the \r\n line ends reach the file unchanged.
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~SuiteSettings() { std::filesystem::remove(path_); }

 private:
  std::filesystem::path path_;
};

}  // namespace

// With no file the name is english. Section and key names match without regard to case. An empty
// value, or one holding "..", a slash or a colon, also gives english, so the setting cannot reach
// outside the language folder.
TEST(MainDll, LanguageNameComesFromSuiteSettings) {
  {
    std::filesystem::remove(LibraryFolder() / "ralvinto.ini");
    EXPECT_STREQ(get_lang_name(), "english");
  }
  struct Case {
    const char* content;
    const char* expected;
  } cases[] = {
      {"[main]\r\nlanguage=russian\r\n", "russian"}, {"[Main]\r\nLANGUAGE=german\r\n", "german"},
      {"[main]\r\nlanguage=\r\n", "english"},        {"[main]\r\nlanguage=..\\..\\evil\r\n", "english"},
      {"[main]\r\nlanguage=a/b\r\n", "english"},     {"[main]\r\nlanguage=c:x\r\n", "english"},
  };
  for (const Case& c : cases) {
    SuiteSettings settings(c.content);
    EXPECT_STREQ(get_lang_name(), c.expected) << c.content;
  }
}

TEST(MainDll, GetOsGivesAnOsCodeOnThisMachine) {
  uint8_t nt = 0;
  std::string os = getos(&nt);
  // The test accepts only XP or 2003 as the OS code and requires the NT flag set to 1.
  EXPECT_TRUE(os == "XP" || os == "2003") << os;
  EXPECT_EQ(nt, 1);
}

// The .reg file creates a key named after this process, so parallel runs do not clash. The key
// exists right after the call only if WinExecAndWait waited for the registry editor to finish.
TEST(MainDll, WinExecAndWaitWaitsForTheProcess) {
  // An import by the registry editor is complete when the call returns.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::filesystem::path reg = std::filesystem::path(temp) / "zarnik_wait_marker.reg";
  std::wstring key = L"Software\\ZarnikTests\\Wait" + std::to_wstring(GetCurrentProcessId());
  std::ofstream(reg, std::ios::binary) << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" << sys::Narrow(key)
                                       << "]\r\n\"done\"=\"1\"\r\n";
  std::string command = "regedit.exe /s \"" + sys::Narrow(reg.wstring()) + "\"";
  // The export takes narrow text, so the UTF-8 command is converted to the ANSI code page.
  WinExecAndWait(sys::Utf8ToAnsi(command).c_str(), 0);
  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS);
  if (opened) RegCloseKey(opened);
  RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
  std::filesystem::remove(reg);
  // A program that cannot be started gives -1.
  EXPECT_EQ(WinExecAndWait("no_such_program_zarnik.exe", 0), -1);
}

TEST(MainDll, FindCmdLineSwitchHonoursIntroducers) {
  // The introducers are a 256-bit set, one bit per character: bit c%8 of byte c/8. For '-' (45)
  // that is bit 5 of byte 5.
  uint8_t set[32] = {};
  set['-' / 8] |= 1 << ('-' % 8);
  set['/' / 8] |= 1 << ('/' % 8);
  struct Case {
    const wchar_t* commandLine;
    bool found;
  };
  // A doubled introducer, a longer name, or other text inside the same quotes does not match. The
  // first argument, the program's own name, never counts.
  const Case cases[] = {
      {L"ralvinto.exe -minimize", true},
      {L"ralvinto.exe /minimize", true},
      {L"ralvinto.exe \"-MINIMIZE\"", true},  // quoted, and without regard to case
      {L"ralvinto.exe other -minimize", true},
      {L"ralvinto.exe minimize", false},   // no introducer
      {L"ralvinto.exe +minimize", false},  // not one of the set
      {L"ralvinto.exe --minimize", false},
      {L"ralvinto.exe -minimized", false},
      {L"ralvinto.exe \"-minimize x\"", false},
      {L"-minimize", false},  // the program's own name is no switch
      {L"ralvinto.exe", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sys::HasSwitch(sys::CommandLineArguments(c.commandLine), "minimize", set), c.found)
        << sys::Narrow(c.commandLine);
  uint8_t none[32] = {};
  // With an empty set no character introduces a switch, so nothing matches.
  EXPECT_FALSE(sys::HasSwitch(sys::CommandLineArguments(L"x.exe -minimize"), "minimize", none));
  // This process was started without the switch.
  EXPECT_FALSE(FindCmdLineSwitch("minimize", set));
  EXPECT_FALSE(FindCmdLineSwitch("minimize", nullptr));
}

namespace {

// The text of the first message box this process shows within the time, which is then closed.
class MessageBoxReader {
 public:
  // The watcher thread starts at once on this object. This relies on text_ being declared before
  // thread_, so it already exists when the thread first writes it.
  MessageBoxReader()
      : thread_(CreateThread(
            nullptr, 0, [](void* self) -> DWORD { return static_cast<MessageBoxReader*>(self)->Watch(); }, this, 0,
            nullptr)) {}
  // Waits for the watcher, up to 10 s, so it does not outlive the object it writes into.
  ~MessageBoxReader() {
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
  }
  std::string Text() {
    // Waiting first lets the text be read only once the watcher has finished, found or not.
    WaitForSingleObject(thread_, 10000);
    return text_;
  }

 private:
  // Polls every 10 ms, up to 1000 times (about 10 s), for a dialog-class (#32770) top-level window
  // of this process. Returns 0 once a box with text was read and closed, 1 on timeout.
  DWORD Watch() {
    for (int tries = 0; tries < 1000; ++tries) {
      HWND box = nullptr;
      EnumWindows(
          [](HWND hwnd, LPARAM found) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            wchar_t className[16] = {};
            GetClassNameW(hwnd, className, 16);
            if (pid != GetCurrentProcessId() || std::wstring(className) != L"#32770") return TRUE;
            *reinterpret_cast<HWND*>(found) = hwnd;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (box) {
        // The message is the box's longest static text.
        EnumChildWindows(
            box,
            [](HWND child, LPARAM self) -> BOOL {
              wchar_t className[16] = {}, text[1024] = {};
              GetClassNameW(child, className, 16);
              GetWindowTextW(child, text, 1024);
              std::string& longest = reinterpret_cast<MessageBoxReader*>(self)->text_;
              if (_wcsicmp(className, L"Static") == 0 && sys::Narrow(text).size() > longest.size())
                longest = sys::Narrow(text);
              return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        // Found while it is still being made, it has no text yet.
        if (!text_.empty()) {
          // Pressing OK ends the box, so the blocked ShowAboutForm call returns.
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          return 0;
        }
      }
      Sleep(10);
    }
    return 1;
  }

  std::string text_;
  HANDLE thread_;
};

}  // namespace

TEST(MainDll, AboutBoxShowsTheProgramsDescriptionAndVersion) {
  std::string library = sys::Narrow((LibraryFolder() / "main.dll").wstring());
  {
    MessageBoxReader reader;
    ShowAboutForm(sys::Utf8ToAnsi(library).c_str());
    // Only the text before the first blank line is compared: the version resource's description,
    // then its version.
    EXPECT_EQ(reader.Text().substr(0, reader.Text().find("\n\n")),
              "Zarnik Utilities support library (main.dll)\nVersion 1.0.0.0");
  }
  {
    // A file without a version resource is named by its file name alone.
    std::filesystem::path plain = std::filesystem::temp_directory_path() / "zarnik_about.txt";
    std::ofstream(plain) << "no module";
    MessageBoxReader reader;
    ShowAboutForm(sys::Utf8ToAnsi(sys::Narrow(plain.wstring())).c_str());
    EXPECT_EQ(reader.Text().substr(0, reader.Text().find("\n\n")), "zarnik_about.txt");
    std::filesystem::remove(plain);
  }
}
