/*
 * Builds the 27-entry system folder list from two HKEY_LOCAL_MACHINE keys, the Windows and system
 * directory calls and the shell special folders, and resolves plug-in file names against that
 * list. ReadSystemFolders fills slots 0 to 10 and leaves the registry object rooted at
 * HKEY_CURRENT_USER. ReadShellFolders fills slots 11 onward as a separate step. ResolvePluginPath
 * uses only slots 1, 2, 3 and 7 together with the Plugins folder.
 */
#include "tweakmanager/model/plugin_paths.h"

#include <windows.h>
#include <shlobj.h>

#include <initializer_list>
#include <utility>

#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace tweakmanager {
namespace {

constexpr std::string_view kSetupKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup";
constexpr std::string_view kVersionKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// The order of this array fixes the slots: element i is stored at index 11 + i, so CSIDL_APPDATA
// is slot 11 and CSIDL_PRINTHOOD is slot 26.
constexpr int kShellFolders[] = {CSIDL_APPDATA,   CSIDL_INTERNET_CACHE, CSIDL_COOKIES, CSIDL_DESKTOPDIRECTORY,
                                 CSIDL_FAVORITES, CSIDL_FONTS,          CSIDL_HISTORY, CSIDL_PERSONAL,
                                 CSIDL_PROGRAMS,  CSIDL_RECENT,         CSIDL_SENDTO,  CSIDL_STARTMENU,
                                 CSIDL_STARTUP,   CSIDL_TEMPLATES,      CSIDL_NETHOOD, CSIDL_PRINTHOOD};
// There are 11 fixed slots and 16 shell folders, making 27; adding a CSIDL without raising
// kSystemFolderCount stops the build.
static_assert(11 + std::size(kShellFolders) == kSystemFolderCount);

// The values of one key, opened once; a missing key or value gives an empty text.
void ReadValues(sys::Registry& registry, std::string_view key,
                std::initializer_list<std::pair<std::string*, std::string_view>> values) {
  // When the key cannot be opened, every target is cleared to empty instead of keeping its old
  // text, and CloseKey is called only for a key that was opened.
  bool opened = registry.OpenKeyReadOnly(key);
  for (const auto& [target, name] : values) *target = opened ? registry.ReadString(name).value_or("") : "";
  if (opened) registry.CloseKey();
}

std::string WindowsFolder(bool system) {
  wchar_t buffer[256] = {};
  // Only 255 of the 256 characters are offered, so the terminator always fits. Zero means the call
  // failed, and 255 or more means the buffer was too short; both cases give an empty folder.
  UINT n = system ? GetSystemDirectoryW(buffer, 255) : GetWindowsDirectoryW(buffer, 255);
  return n > 0 && n < 255 ? sys::Narrow(std::wstring_view(buffer, n)) : std::string();
}

// Avoids a doubled separator: "C:\" with "boot.ini" gives "C:\boot.ini", and "C:\Windows" with
// "win.ini" gives "C:\Windows\win.ini". An empty folder gives "\" followed by the name.
std::string WithFolder(const std::string& folder, std::string_view name) {
  if (!folder.empty() && folder.back() == '\\') return folder + std::string(name);
  return folder + "\\" + std::string(name);
}

}  // namespace

SystemFolderList ReadSystemFolders(sys::Registry& registry) {
  SystemFolderList f;
  // Both key reads below go to HKEY_LOCAL_MACHINE; the root is switched back to HKEY_CURRENT_USER
  // before returning, and callers depend on that.
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  ReadValues(registry, kSetupKey,
             {{&f[0], "SourcePath"}, {&f[1], "BootDir"}, {&f[4], "ConfigPath"}, {&f[5], "ICMPath"}});
  // Slots 2 and 3 come from the API, between the two groups of registry reads.
  f[2] = WindowsFolder(false);
  f[3] = WindowsFolder(true);
  ReadValues(registry, kVersionKey,
             {{&f[6], "MediaPath"},
              {&f[7], "ProgramFilesDir"},
              {&f[8], "CommonFilesDir"},
              {&f[9], "DevicePath"},
              {&f[10], "OtherDevicePath"}});
  registry.SetRoot(HKEY_CURRENT_USER);
  return f;
}

void ReadShellFolders(SystemFolderList& folders) {
  // Each lookup is a separate shell call, which is why this step is kept apart from
  // ReadSystemFolders.
  for (size_t i = 0; i < std::size(kShellFolders); ++i) folders[11 + i] = sys::SpecialFolderPath(kShellFolders[i]);
}

std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to) {
  return sys::ReplaceAll(text, from, to);
}

std::string ResolvePluginPath(std::string_view name, const SystemFolderList& folders, std::string_view pluginsFolder) {
  struct WellKnown {
    std::string_view name;
    size_t folder;
  };
  static constexpr WellKnown kWellKnown[] = {{"system.ini", kWindowsFolder},  {"win.ini", kWindowsFolder},
                                             {"control.ini", kWindowsFolder}, {"wininit.ini", kWindowsFolder},
                                             {"boot.ini", kBootFolder},       {"msdos.sys", kBootFolder},
                                             {"oeminfo.ini", kSystemFolder}};
  // An exact match is needed: "Win.ini" does not match here, falls through to the macro pass and
  // comes back unchanged.
  for (const WellKnown& known : kWellKnown)
    if (name == known.name) return WithFolder(folders[known.folder], name);
  std::string path(name);
  // Each macro is replaced in turn with the matching folder text. If that folder is empty,
  // "{windir}\x.ini" becomes "\x.ini".
  path = ReplaceAllText(path, "{program files}", folders[kProgramFilesFolder]);
  path = ReplaceAllText(path, "{windir}", folders[kWindowsFolder]);
  path = ReplaceAllText(path, "{sysdir}", folders[kSystemFolder]);
  path = ReplaceAllText(path, "{bootdir}", folders[kBootFolder]);
  path = ReplaceAllText(path, "{plugins}", pluginsFolder);
  return path;
}

}  // namespace tweakmanager
