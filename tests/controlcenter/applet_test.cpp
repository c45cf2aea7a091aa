// The Control Panel applet: its library as the Control Panel sees it, and opening it through Wine's
// own Control Panel loader, which starts the control center.
#include <gtest/gtest.h>
#include <windows.h>
#include <cpl.h>

#include <optional>
#include <string>

#include "process_windows.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"

namespace {

using controlcenter_test::ForeignWindow;
using controlcenter_test::TestsFolder;

using Applet = LONG(APIENTRY*)(HWND, UINT, LPARAM, LPARAM);

class AppletLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(sys::Widen(TestsFolder() + "ralvinto.cpl").c_str());
    ASSERT_NE(module_, nullptr);
    applet_ = reinterpret_cast<Applet>(GetProcAddress(module_, "CPlApplet"));
    ASSERT_NE(applet_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
  Applet applet_ = nullptr;
};

TEST_F(AppletLibrary, ItsExportDirectoryNamesTheModule) {
  auto* base = reinterpret_cast<const BYTE*>(module_);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(entry.VirtualAddress, 0u);
  auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  EXPECT_STREQ(reinterpret_cast<const char*>(base + exports->Name), "ralvinto.cpl");
  // main.dll is not among its imports.
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
    EXPECT_STRCASENE(reinterpret_cast<const char*>(base + d->Name), "main.dll");
}

TEST_F(AppletLibrary, AnswersTheControlPanelsMessages) {
  struct Case {
    UINT message;
    LONG result;
  } cases[] = {{CPL_INIT, 1}, {CPL_GETCOUNT, 1}, {CPL_SELECT, 0}, {CPL_STOP, 0}, {CPL_EXIT, 0}, {9, 0}, {1000, 0}};
  for (const Case& c : cases) EXPECT_EQ(applet_(nullptr, c.message, 0, 0), c.result) << c.message;
  // The index it is given is not looked at.
  EXPECT_EQ(applet_(nullptr, CPL_GETCOUNT, 5, 0), 1);

  CPLINFO info{};
  info.lData = 77;
  EXPECT_EQ(applet_(nullptr, CPL_INQUIRE, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(info.idIcon, 2);
  EXPECT_EQ(info.idName, 1);
  EXPECT_EQ(info.idInfo, 2);
  EXPECT_EQ(info.lData, 0);
  wchar_t text[128];
  EXPECT_GT(LoadStringW(module_, info.idName, text, 128), 0);
  EXPECT_STREQ(text, L"Zarnik Utilities");
  EXPECT_GT(LoadStringW(module_, info.idInfo, text, 128), 0);
  EXPECT_NE(LoadIconW(module_, MAKEINTRESOURCEW(info.idIcon)), nullptr);
}

TEST_F(AppletLibrary, NewInquireFillsThePublishedAnsiLayoutAndNothingAfterIt) {
  // A caller's buffer sized for the published layout, with guard bytes after it.
  struct {
    NEWCPLINFOA info;
    unsigned char guard[256];
  } buffer;
  memset(&buffer, 0xAB, sizeof buffer);
  buffer.info.dwFlags = 0x1234;
  EXPECT_EQ(applet_(nullptr, CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&buffer.info)), 0);
  const NEWCPLINFOA& info = buffer.info;
  EXPECT_EQ(info.dwSize, sizeof(NEWCPLINFOA));
  EXPECT_EQ(sizeof(NEWCPLINFOA), 252u);  // 244 for 32-bit code
  EXPECT_EQ(info.dwFlags, 0x1234u);
  EXPECT_EQ(info.dwHelpContext, 0u);
  EXPECT_EQ(info.lData, 0);
  EXPECT_NE(info.hIcon, nullptr);
  EXPECT_STREQ(info.szName, "Zarnik Utilities");
  EXPECT_STREQ(info.szInfo, "Zarnik Utilities");
  EXPECT_EQ(info.szHelpFile[0], '\0');
  for (unsigned char byte : buffer.guard) ASSERT_EQ(byte, 0xAB);
}

// The App Paths entry of the control center pointed at another folder while it lives.
class AppPathScope {
 public:
  explicit AppPathScope(const std::string& executable) {
    if (registry_.OpenKeyReadOnly(kKey)) previous_ = registry_.ReadString("");
    registry_.CloseKey();
    Write(executable);
  }
  ~AppPathScope() {
    if (previous_)
      Write(*previous_);
    else
      (void)registry_.DeleteKey(kKey);
  }

 private:
  void Write(const std::string& executable) {
    if (!registry_.OpenKey(kKey, true)) return;
    EXPECT_TRUE(registry_.WriteString("", executable));
    EXPECT_TRUE(registry_.WriteString("Path", sys::ExtractFilePath(executable)));
    registry_.CloseKey();
  }
  static constexpr const char* kKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ralvinto.exe";
  sys::Registry registry_{HKEY_LOCAL_MACHINE};
  std::optional<std::string> previous_;
};

TEST(ControlPanelLoader, OpeningTheAppletStartsTheControlCenter) {
  testing_support::TempFolder temp;
  std::string suite = temp.MakeFolder("Zarnik Utilities");
  for (const char* file : {"ralvinto.exe", "main.dll", "ralvinto.cpl"})
    ASSERT_TRUE(CopyFileW(sys::Widen(TestsFolder() + file).c_str(), sys::Widen(suite + "\\" + file).c_str(), FALSE));
  AppPathScope appPath(suite + "\\ralvinto.exe");
  // Copies started before (by a user of the same prefix) are not this one.
  std::set<HWND> before;
  for (HWND w; (w = ForeignWindow(L"Zarnik Utilities - Control Center", before));) before.insert(w);

  std::wstring command = L"control.exe \"" + sys::Widen(suite) + L"\\ralvinto.cpl\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION control{};
  // Started in a folder without a control center, so that the application path decides which one starts.
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, windows, &startup, &control));
  HWND window = nullptr;
  for (int i = 0; i < 300 && !window; ++i) {
    Sleep(100);
    window = ForeignWindow(L"Zarnik Utilities - Control Center", before);
  }
  ASSERT_NE(window, nullptr) << "the control center did not start";
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE center = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (center) {
    if (WaitForSingleObject(center, 15000) != WAIT_OBJECT_0) TerminateProcess(center, 1);
    CloseHandle(center);
  }
  // It started from the applet's suite folder and saved its settings there at close.
  EXPECT_TRUE(sys::FileExists(suite + "\\ralvinto.ini"));
  if (WaitForSingleObject(control.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(control.hProcess, 1);
  CloseHandle(control.hThread);
  CloseHandle(control.hProcess);
}

}  // namespace
