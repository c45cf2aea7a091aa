/*
 * Carries out a plug-in's [Execute] entries. Refresh entries go to a caller's handler or to
 * RefreshWindow, which finds shell windows by class and sends them messages. Run entries open
 * through the launcher.
 */
#include "tweakmanager/model/execute_section.h"

#include <windows.h>

#include "sys/launcher.h"
#include "sys/text.h"

namespace tweakmanager {

namespace {

constexpr UINT kNoticeTimeoutMs = 1000;

// A null parent yields null, so chained look-ups stop quietly when an outer window is missing.
HWND Child(HWND parent, const wchar_t* className) {
  return parent ? FindWindowExW(parent, nullptr, className, nullptr) : nullptr;
}

// The settings-change notice, both parameters 0.
bool NotifySettingChange(HWND window) {
  if (!window) return false;
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_SETTINGCHANGE, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kNoticeTimeoutMs, &result);
  // The reply and the time-out outcome are ignored: true only means a window was found.
  return true;
}

HWND DesktopWindow() { return FindWindowW(L"Progman", L"Program Manager"); }

HWND TaskbarWindow() { return FindWindowW(L"Shell_TrayWnd", nullptr); }

// The wallpaper named by the stored setting, applied again; the system broadcasts the change.
bool ReapplyWallpaper() {
  wchar_t path[MAX_PATH + 1] = L"";
  // A byte count that leaves room for one terminating character: 261 characters are 522 bytes, so
  // 520 are offered.
  DWORD size = sizeof path - sizeof(wchar_t);
  bool stored = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Wallpaper", RRF_RT_REG_SZ, nullptr, path,
                             &size) == ERROR_SUCCESS;
  // If the stored value could not be read, null goes to the system instead of a path.
  return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, stored ? path : nullptr, SPIF_SENDCHANGE) != 0;
}

}  // namespace

bool RefreshWindow(std::string_view action) {
  std::string name = sys::LowerCase(action);
  // Only checks that the desktop window exists; nothing is sent.
  if (name == "icon_links") return DesktopWindow() != nullptr;
  if (name == "icon_names") {
    HWND icons = Child(Child(DesktopWindow(), L"SHELLDLL_DefView"), L"SysListView32");
    if (!icons) return false;
    // Sends an F5 press and release to the desktop icon list, the key that refreshes its view.
    PostMessageW(icons, WM_KEYDOWN, VK_F5, 1);
    PostMessageW(icons, WM_KEYUP, VK_F5, static_cast<LPARAM>(0xC0000001u));
    return true;
  }
  if (name == "icon_size" || name == "all windows") return NotifySettingChange(HWND_BROADCAST);
  if (name == "wallpaper") return ReapplyWallpaper();
  if (name == "time") return NotifySettingChange(Child(Child(TaskbarWindow(), L"TrayNotifyWnd"), L"TrayClockWClass"));
  if (name == "start") return NotifySettingChange(Child(TaskbarWindow(), L"Button"));
  if (name == "taskbar") return NotifySettingChange(FindWindowW(L"Shell_TrayWnd", L""));
  return false;
}

void RunExecuteSection(const PluginFile& plugin, const RefreshHandler& refresh) {
  for (const ExecuteEntry& entry : plugin.ExecuteEntries()) {
    if (entry.kind == ExecuteEntry::Kind::kRefresh) {
      if (refresh)
        refresh(entry.value);
      else
        RefreshWindow(entry.value);
    } else {
      sys::CurrentLauncher().ShellExecute("open", entry.value, "", "", SW_SHOWDEFAULT);
    }
  }
}

}  // namespace tweakmanager
