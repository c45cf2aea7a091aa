// The tweak manager started as a user starts it: a real process in a fresh program folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "fixtures.h"
#include "support/program_process.h"
#include "sys/text.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/model/password.h"
#include "tweakmanager/windows/password_prompt.h"

namespace fs = std::filesystem;

namespace {

using testing_support::CloseProgram;
using testing_support::Process;
using testing_support::TestsFolder;
using testing_support::WindowText;

// A fresh suite folder with the tweak manager; not the first run: the first run's snapshot and its
// notice are not what these tests are about.
struct ProgramFolder : testing_support::ProgramFolder {
  // The base class is handed the program's file name and this settings text is written before any
  // test starts the process, so each test begins from exactly these two lines; the
  // cancelled-password test compares the file byte for byte against them.
  ProgramFolder() : testing_support::ProgramFolder("telquara.exe") {
    Write("telquara.ini", "[Preference]\r\nFirstRun=0\r\n");
  }
};

// The visible main window of the process once its caption carries the loading time.
HWND WaitForMainWindow(DWORD processId, DWORD ms = 60000) {
  // The predicate accepts the first window whose caption contains " ]", the end of the
  // loading-time suffix such as "[ Time of the loading - 123 msec ]", so the window is found only
  // once loading has finished; the default wait is 60 seconds.
  return testing_support::WaitForWindow(
      processId, [](HWND hwnd) { return WindowText(hwnd).find(" ]") != std::string::npos; }, ms);
}

}  // namespace

TEST(TweakManagerStartup, ShowsMainWindowWithLoadingTimeAndMakesFolders) {
  ProgramFolder folder;
  Process program(folder.Path() / "telquara.exe");
  ASSERT_TRUE(program.Started());
  // The caption suffix, not the window's mere existence, is what the wait looks for, so the folder
  // checks below run after start-up has done its work.
  HWND main = WaitForMainWindow(program.Id());
  ASSERT_NE(main, nullptr);
  // regex_match must cover the whole caption, including the two spaces before "[" and a decimal
  // count of milliseconds.
  EXPECT_TRUE(std::regex_match(WindowText(main),
                               std::regex(R"(Tweak Manager - All Themes  \[ Time of the loading - \d+ msec \])")))
      << WindowText(main);
  // Each folder is checked on its own and its name is streamed into the failure, so one missing
  // folder does not hide the others.
  for (const char* sub : {"Plugins", "Skins", "Update", "Logs", "Language", "Undo", "Undo\\Telquara"})
    EXPECT_TRUE(fs::is_directory(folder.Path() / sub)) << sub;
  // getos maps this system to an OsCode: no operating-system dialog is open.
  HWND osDialog = FindWindowW(nullptr, L"Zarnik Tweaker Professional");
  // An absent dialog and a hidden one both pass.
  EXPECT_TRUE(osDialog == nullptr || !IsWindowVisible(osDialog));
  CloseProgram(main, program);
}

TEST(TweakManagerStartup, SecondStartBringsTheFirstCopyBackAndEnds) {
  ProgramFolder folder;
  Process first(folder.Path() / "telquara.exe");
  HWND main = WaitForMainWindow(first.Id());
  ASSERT_NE(main, nullptr);
  // The first copy is minimised first so that the second start has something visible to undo.
  ShowWindow(main, SW_MINIMIZE);
  // This polls at most 50 times 100 ms, about five seconds, for the minimise to take effect.
  for (int i = 0; i < 50 && !IsIconic(main); ++i) Sleep(100);
  ASSERT_TRUE(IsIconic(main));

  Process second(folder.Path() / "telquara.exe");
  ASSERT_TRUE(second.Started());
  // The second copy must end by itself with exit code 0 within 30 seconds; a timeout or any other
  // code fails.
  EXPECT_EQ(second.WaitExit(30000), 0u);
  // Restoring happens in the first copy after the second has ended, so it is polled for up to five
  // more seconds.
  for (int i = 0; i < 50 && IsIconic(main); ++i) Sleep(100);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_TRUE(IsWindowVisible(main));
  CloseProgram(main, first);
}

TEST(TweakManagerStartup, LanguageFileReplacesCaptionsAndMessages) {
  ProgramFolder folder;
  // ralvinto.ini picks "german", and the matching file is looked up as
  // Language\telquara_german.lng.
  folder.Write("ralvinto.ini", "[main]\r\nlanguage=german\r\n");
  // Message 14 replaces "All Themes" with "Alle Themen", 65 replaces "Time of the loading -" with
  // "Ladezeit -", and 66 replaces "msec" with "ms". The caption still ends in " ]", so
  // WaitForMainWindow still finds it.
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
  DWORD ignored = 0;
  // A size of 0 means the module has no version resource or cannot be read, and the function
  // returns an empty string. The vector is still built, with no elements.
  DWORD size = GetFileVersionInfoSizeW(module.c_str(), &ignored);
  std::vector<BYTE> data(size);
  if (!size || !GetFileVersionInfoW(module.c_str(), 0, size, data.data())) return {};
  wchar_t* text = nullptr;
  UINT length = 0;
  // Only the U.S. English, Unicode string block is queried, so a resource that uses any other
  // translation yields empty text.
  std::wstring path = L"\\StringFileInfo\\040904B0\\" + sys::Widen(name);
  // A value that is present but has zero length is treated like a missing one.
  if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) || !length) return {};
  return sys::Narrow(text);
}

}  // namespace

TEST(TweakManagerStartup, TheProgramCarriesItsIconVersionManifestAndPictures) {
  // These checks read the built program in the tests folder, not a copy in a fresh program folder.
  fs::path exe = TestsFolder() / "telquara.exe";
  EXPECT_EQ(VersionText(exe, "FileDescription"), "Tweak Manager");
  EXPECT_EQ(VersionText(exe, "ProductName"), "Zarnik Utilities");
  // The file version must be exactly four dot-separated decimal numbers.
  EXPECT_TRUE(std::regex_match(VersionText(exe, "FileVersion"), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
  EXPECT_EQ(VersionText(exe, "OriginalFilename"), "telquara.exe");
  EXPECT_EQ(VersionText(TestsFolder() / "main.dll", "ProductName"), "Zarnik Utilities");

  // The executable is mapped for resource reading only, so none of its code runs.
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // One icon, the application's, first for Explorer.
  int icons = 0;
  // The callback counts each icon group through the pointer passed as the last argument. Returning
  // TRUE keeps the enumeration going to the end.
  EnumResourceNamesW(
      module, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) -> BOOL {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&icons));
  EXPECT_EQ(icons, 1);
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);
  // ID 1 is the standard manifest ID for an executable.
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  // Resource data carries no terminating null, so SizeofResource gives the string its length.
  std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                   SizeofResource(module, manifest));
  // The dpiAware element is searched for as literal text, with its namespace, so a different
  // spelling or namespace fails.
  EXPECT_NE(text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
            std::string::npos);
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  // Every picture the image lists load.
  std::vector<const char*> pictures;
  // The three icon-name arrays are joined into one list, and each name must exist as a
  // string-named RT_RCDATA resource.
  for (const auto& list :
       {std::vector<const char*>(std::begin(tweakmanager::kToolIcons), std::end(tweakmanager::kToolIcons)),
        std::vector<const char*>(std::begin(tweakmanager::kTreeIcons), std::end(tweakmanager::kTreeIcons)),
        std::vector<const char*>(std::begin(tweakmanager::kKindIcons), std::end(tweakmanager::kKindIcons))})
    pictures.insert(pictures.end(), list.begin(), list.end());
  for (const char* picture : pictures)
    EXPECT_NE(FindResourceW(module, sys::Widen(picture).c_str(), RT_RCDATA), nullptr) << picture;
  FreeLibrary(module);
}

// Starts with files found to break the readers: the program comes up, shows the plug-ins it can, closes,
// and telquara.ini keeps every key it had.
namespace {

// Every bad-file case adds this plug-in: one checkbox object named "Automatic log on" under the
// theme "Security", so the tree has something to show next to whatever the broken files leave.
const char kGoodPlugin[] =
    "[main]\r\nversion=1\r\nobjects=o\r\nSupport=XP,2000\r\ndate=01.01.2006\r\n[english]\r\nname=Automatic log on\r\n"
    "[english_subjects]\r\n0=Security\r\n[o]\r\nType=checkbox\r\nKeyPath=\\Software\\ZarnikGui\r\nValName=v\r\n"
    "ValType=REG_DWORD\r\nValTrue=1\r\nValFalse=0\r\n";

std::string ReadBytes(const fs::path& path) {
  // A file that is missing or cannot be opened yields an empty string, which IniLines turns into
  // no lines.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every section and key=value line of an INI text, in order.
std::vector<std::string> IniLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    // Splitting on either "\r" or "\n" leaves an empty piece between the two halves of each CRLF;
    // the empty check below drops it.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // Each key line is prefixed with the last section header seen, keeping case and spacing. For
    // example "[Preference]\r\nFirstRun=0\r\n" gives just "[Preference]FirstRun=0". A section with
    // no keys contributes nothing, and lines before any header get no prefix.
    if (line.front() == '[')
      section = line;
    else
      lines.push_back(section + line);
  }
  return lines;
}

// The items of the main window's plug-in tree; -1 without a tree.
int TreeItemCount(HWND main) {
  HWND tree = nullptr;
  // EnumChildWindows also visits nested children, so the tree is found at any depth, and returning
  // FALSE stops at the first tree view.
  EnumChildWindows(
      main,
      [](HWND hwnd, LPARAM param) -> BOOL {
        wchar_t name[32];
        GetClassNameW(hwnd, name, 32);
        if (std::wstring(name) != WC_TREEVIEWW) return TRUE;
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&tree));
  // TVM_GETCOUNT counts every item, including those inside collapsed folders.
  return tree ? static_cast<int>(SendMessageW(tree, TVM_GETCOUNT, 0, 0)) : -1;
}

struct BadFileCase {
  const char* name;
  // Relative path in the program folder, content ("" with a trailing "\" in the path: a folder).
  std::vector<std::pair<std::string, std::string>> files;
  int treeItems;                  // what the tree shows: folders and plug-ins
  std::vector<std::string> kept;  // "[section]key=value" lines telquara.ini still holds after the close
};

// "[section]key" of a line of IniLines.
std::string KeyOf(const std::string& line) { return line.substr(0, line.find('=')); }

}  // namespace

TEST(TweakManagerStartup, BadFilesNeitherStopTheProgramNorCostTheSettings) {
  const std::string notFirstRun = "[Preference]\r\nFirstRun=0\r\n";
  const BadFileCase cases[] = {
      {"favourites file that is a folder",
       {{"telquara.ini", testing_support::Fixture("telquara_before_favourites_folder.ini")},
        {"telquara_favorities.ini\\", ""}},
       1,
       {"[Preference]LastPosition=Automatic log on", "[Preference]logsize=500", "[Preference]HintPause=500",
        "[Preference]limitUndo=1", "[Preference]SearchForm_Height=400", "[Fonts]1=Courier New,10,bold,italic",
        "[Search_History]autologon="}},
      // Values beginning with "˜" (0x98 in the ANSI code page) in edit controls.
      {"tilde update address",
       {{"telquara.ini", testing_support::Fixture("telquara_tilde_crash.ini")}},
       1,
       {"[Preference]UpdateUrl=\x98http://www.zarnik.com"}},
      {"tilde font",
       {{"telquara.ini", testing_support::Fixture("settings_fonts_tilde_crash.ini") + notFirstRun}},
       2,
       {}},
      {"tilde editor",
       {{"telquara.ini", testing_support::Fixture("settings_exteditor_tilde_crash.ini")}},
       2,
       {"[Preference]ExtPluginsEditor=\x98"}},
      {"tilde edit default",
       {{"telquara.ini", notFirstRun + "LastPosition=Stress\\Tilde\r\n[Fonts]\r\n0=Nonexistent face,8,,\r\n"},
        {"Plugins\\tilde.plg", testing_support::Fixture("plugin_edit_default_tilde.plg")}},
       4,
       {"[Preference]LastPosition=Stress\\Tilde"}},
      {"plug-ins with odd theme paths and names",
       {{"telquara.ini", notFirstRun + "LastPosition=Security\\Bad\\Name\r\n"},
        {"Plugins\\backslash.plg", testing_support::Fixture("plugin_name_backslash.plg")},
        {"Plugins\\empty_parts.plg", testing_support::Fixture("plugin_theme_empty_parts.plg")},
        {"Plugins\\deep.plg", testing_support::Fixture("plugin_theme_200_levels.plg")}},
       206,
       {"[Preference]LastPosition=Security\\Bad\\Name"}},
      {"favourites naming devices and other folders",
       {{"telquara_favorities.ini", testing_support::Fixture("favourites_devices_traversal.ini")}},
       2,
       {}},
  };
  // The literal cases are copied into a vector so that the generated undo and tools cases can be
  // appended.
  std::vector<BadFileCase> all(std::begin(cases), std::end(cases));
  // Each undo fixture is written as the program's undo file. Two tree items are expected and no
  // particular settings lines are checked.
  for (const char* undo : {"undo_count_traversal.ini", "undo_undofile_outside.ini", "undo_duplicated_sections.ini",
                           "undo_3000_stale_records.ini"})
    all.push_back({undo, {{"Undo\\Telquara\\telquara_undo.ini", testing_support::Fixture(undo)}}, 2, {}});
  // Each tools fixture is written as telquara_tools.ini, again expecting two tree items.
  for (const char* tools : {"tools_gap.ini", "tools_keyless_section.ini", "tools_keyless_section_fuzzed.ini"})
    all.push_back({tools, {{"telquara_tools.ini", testing_support::Fixture(tools)}}, 2, {}});
  for (const BadFileCase& c : all) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps files and settings from leaking between cases.
    ProgramFolder folder;
    folder.Write("Plugins\\autologon.plg", kGoodPlugin);
    for (const auto& [path, bytes] : c.files) {
      // A trailing backslash marks a folder: it is created under the name without the backslash,
      // and its empty content is ignored.
      if (path.back() == '\\')
        fs::create_directories(folder.Path() / path.substr(0, path.size() - 1));
      else
        folder.Write(path, bytes);
    }
    // The snapshot is taken after the case's files are written, so it holds either the case's own
    // telquara.ini or the base FirstRun=0 file.
    std::vector<std::string> before = IniLines(ReadBytes(folder.Path() / "telquara.ini"));
    Process program(folder.Path() / "telquara.exe");
    HWND main = WaitForMainWindow(program.Id(), 30000);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TreeItemCount(main), c.treeItems);
    CloseProgram(main, program);
    std::vector<std::string> after = IniLines(ReadBytes(folder.Path() / "telquara.ini"));
    std::vector<std::string> keys;
    for (const std::string& line : after) keys.push_back(KeyOf(line));
    // Only keys are compared here, so the program may change values but must not drop any key it
    // found.
    for (const std::string& line : before)
      EXPECT_NE(std::find(keys.begin(), keys.end(), KeyOf(line)), keys.end()) << line;
    // The lines in kept must be present exactly, with their values unchanged.
    for (const std::string& line : c.kept) EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << line;
    // What the failed start once wrote over the file.
    if (std::string(c.name) == "favourites file that is a folder")
      for (const std::string& line : IniLines(testing_support::Fixture("telquara_after_favourites_folder.ini")))
        for (const char* key : {"[Preference]LastPosition=", "[Preference]limitUndo=", "[Preference]logsize=",
                                "[Preference]HintPause=", "[Preference]ScreenX="})
          if (line.starts_with(key)) {
            EXPECT_EQ(std::find(after.begin(), after.end(), line), after.end()) << line;
          }
  }
}

TEST(TweakManagerStartup, TheSavedPlacementIsRestoredExactlyAndKeptByTheNextClose) {
  struct Case {
    const char* name;
    const char* windowState;
    bool maximized;
  } cases[] = {{"normal", "0", false}, {"maximized", "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    std::string placement =
        std::string("[Preference]\r\nFirstRun=0\r\nSaveScreenPos=1\r\nWidth=800\r\nHeight=600\r\n") +
        "ScreenX=100\r\nScreenY=120\r\nWindowstate=" + c.windowState + "\r\n";
    folder.Write("telquara.ini", placement);
    // The two starts share one folder, so the second start reads what the first close wrote.
    for (int start = 0; start < 2; ++start) {
      Process program(folder.Path() / "telquara.exe");
      HWND main = WaitForMainWindow(program.Id(), 30000);
      ASSERT_NE(main, nullptr);
      // IsZoomed returns a BOOL, which is turned into a bool before it is compared.
      EXPECT_EQ(IsZoomed(main) != FALSE, c.maximized) << start;
      // The restored rectangle, as the caption button gives it back (another process's window tells
      // only its current rectangle). Restoring is a change: the last start does it.
      bool restore = c.maximized && start == 1;
      // SendMessageW waits until the restore has been handled, so GetWindowRect below sees the
      // restored rectangle.
      if (restore) SendMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
      // A maximised window that has not been restored is not measured, since only the saved normal
      // rectangle is known.
      if (!c.maximized || restore) {
        RECT r{};
        GetWindowRect(main, &r);
        // The expected numbers are the saved ScreenX=100 and ScreenY=120, with 800 by 600 taken
        // from Width and Height.
        EXPECT_EQ(r.left, 100) << start;
        EXPECT_EQ(r.top, 120) << start;
        EXPECT_EQ(r.right - r.left, 800) << start;
        EXPECT_EQ(r.bottom - r.top, 600) << start;
      }
      CloseProgram(main, program);
      // The text is lower-cased before splitting, so a change in key or section case does not
      // count as a loss; "[Preference]ScreenX=100" becomes "[preference]screenx=100".
      std::vector<std::string> after = IniLines(sys::LowerCase(ReadBytes(folder.Path() / "telquara.ini")));
      std::vector<std::string> kept{"[preference]screenx=100", "[preference]screeny=120", "[preference]width=800",
                                    "[preference]height=600"};
      // After a restore the close may store a different window state, so windowstate is checked
      // only when no restore was done.
      if (!restore) kept.push_back(std::string("[preference]windowstate=") + c.windowState);
      for (const std::string& line : kept)
        EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << line << " after start " << start;
    }
  }
}

namespace {

// A visible top-level window of the process whose caption or class is the given one.
HWND WaitForProcessWindow(DWORD processId, const std::wstring& caption, const std::wstring& className = {},
                          DWORD ms = 30000) {
  // The struct refers to the caller's strings; this is valid because EnumWindows calls back
  // synchronously inside this function.
  struct Search {
    DWORD pid;
    const std::wstring& caption;
    const std::wstring& className;
    HWND found;
  } search{processId, caption, className, nullptr};
  // Each round waits 100 ms on top of the enumeration, so ms is a lower bound on the time spent;
  // 30000 gives up to 300 rounds.
  for (DWORD waited = 0; waited < ms; waited += 100) {
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD pid = 0;
          GetWindowThreadProcessId(hwnd, &pid);
          // Captions and class names longer than 255 characters are cut off and then cannot match.
          wchar_t text[256] = {}, name[256] = {};
          GetWindowTextW(hwnd, text, 256);
          GetClassNameW(hwnd, name, 256);
          // An empty caption or class name matches any window. The first visible window of the
          // process that matches ends the enumeration.
          if (pid == s->pid && IsWindowVisible(hwnd) && (s->caption.empty() || s->caption == text) &&
              (s->className.empty() || s->className == name)) {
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

HWND ChildByClass(HWND parent, const wchar_t* className, const wchar_t* text = nullptr) {
  // Only direct children of parent are searched and the first match is returned; a null text
  // matches any caption.
  return FindWindowExW(parent, nullptr, className, text);
}

// The stored password of the tests' user, removed again afterwards.
class StoredPassword {
 public:
  explicit StoredPassword(const std::string& value) {
    std::wstring wide = sys::Widen(value);
    // The hash passed in is stored as a REG_SZ value; the byte size includes the terminating null.
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"zarnikp", REG_SZ, wide.c_str(),
                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  }
  // Only the value is deleted; the key stays.
  ~StoredPassword() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"zarnikp"); }

 private:
  static constexpr const wchar_t* kKey = L"Software\\Zarnik Utilities\\Tweak Manager\\Settings";
};

void EnterPassword(HWND prompt, const wchar_t* text) {
  // Setting the text is sent, so it is in place before the click is queued.
  SendMessageW(ChildByClass(prompt, L"Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  // The click is posted, so the test does not wait while the handler runs, which may open another
  // modal window.
  PostMessageW(ChildByClass(prompt, L"Button", L"Ok"), BM_CLICK, 0, 0);
}

}  // namespace

TEST(TweakManagerStartup, ALockedStartAsksForThePassword) {
  StoredPassword stored(tweakmanager::HashPassword("secret"));
  ProgramFolder folder;
  Process program(folder.Path() / "telquara.exe");
  HWND prompt = WaitForProcessWindow(program.Id(), L"Enter password");
  ASSERT_NE(prompt, nullptr);
  EnterPassword(prompt, L"wrong");
  // An empty caption together with class "#32770" accepts any visible dialog-class window of the
  // process.
  HWND retry = WaitForProcessWindow(program.Id(), L"", L"#32770");
  ASSERT_NE(retry, nullptr);
  // IDYES is posted as a command to the message box, answering it as if Yes had been pressed.
  PostMessageW(retry, WM_COMMAND, IDYES, 0);
  // This waits up to ten seconds for the box to close before looking for the prompt again.
  for (int i = 0; i < 100 && IsWindow(retry) && IsWindowVisible(retry); ++i) Sleep(100);
  prompt = WaitForProcessWindow(program.Id(), L"Enter password");
  ASSERT_NE(prompt, nullptr);
  EnterPassword(prompt, L"secret");
  HWND main = WaitForMainWindow(program.Id());
  ASSERT_NE(main, nullptr);
  CloseProgram(main, program);
}

TEST(TweakManagerStartup, ACancelledPasswordEndsWithoutAWindowOrSettings) {
  StoredPassword stored(tweakmanager::HashPassword("secret"));
  ProgramFolder folder;
  Process program(folder.Path() / "telquara.exe");
  HWND prompt = WaitForProcessWindow(program.Id(), L"Enter password");
  ASSERT_NE(prompt, nullptr);
  PostMessageW(ChildByClass(prompt, L"Button", L"Cancel"), BM_CLICK, 0, 0);
  // Cancelling must end the process with exit code 0 within 20 seconds.
  EXPECT_EQ(program.WaitExit(20000), 0u);
  std::ifstream settings(folder.Path() / "telquara.ini", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  // The settings file must still hold exactly what ProgramFolder wrote, so cancelling writes
  // nothing to it.
  EXPECT_EQ(text, "[Preference]\r\nFirstRun=0\r\n");
}
