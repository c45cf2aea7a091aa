#include "autorunmanager/other_places.h"

#include <windows.h>

#include <optional>

#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/win32_error.h"

namespace autorun {
namespace {

constexpr std::string_view kOutlookExpressKey = "\\SOFTWARE\\Microsoft\\Outlook Express";
constexpr std::string_view kSysTrayKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\SysTray";
// Under both roots: the user's System value and the machine's Shell.
constexpr std::string_view kWinlogonKey = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// Opens a key for writing, creating it; raises the registry's refusal.
void OpenForWriting(sys::Registry& registry, HKEY root, std::string_view path) {
  registry.SetRoot(root);
  if (!registry.OpenKey(path, true))
    throw sys::Win32Error(sys::Registry::RootName(root) + std::string(path), static_cast<DWORD>(registry.LastError()));
}

void Check(sys::Registry& registry, bool ok, std::string_view name) {
  if (!ok)
    throw sys::Win32Error(sys::Registry::RootName(registry.Root()) + registry.CurrentPath() + "\\" + std::string(name),
                          static_cast<DWORD>(registry.LastError()));
}

}  // namespace

bool IsNtFamilyName(std::string_view osName) {
  return osName == "Windows NT" || osName == "Windows 2000" || osName == "Windows XP" || osName == "Windows 2003";
}

void LoadOtherPlaces(sys::Registry& registry, sys::IniFile& systemIni, bool ntFamily, OtherPlaces& values) {
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  values.hideMessenger = registry.OpenKey(kOutlookExpressKey, false) && registry.ReadInteger("Hide Messenger") == 2u;
  registry.SetRoot(HKEY_CURRENT_USER);
  values.noSoundIcon = !(registry.OpenKey(kSysTrayKey, false) && registry.ReadInteger("Services") == 31u);
  if (registry.OpenKey(kWinlogonKey, false))
    if (std::optional<std::string> system = registry.ReadString("System")) values.system = *system;
  if (!ntFamily) {
    values.shell = systemIni.ReadString("Boot", "Shell", "");
  } else {
    registry.SetRoot(HKEY_LOCAL_MACHINE);
    values.shell.clear();
    if (registry.OpenKey(kWinlogonKey, true)) values.shell = registry.ReadString("Shell").value_or(std::string());
  }
  registry.CloseKey();
}

void ApplyOtherPlaces(sys::Registry& registry, sys::IniFile& systemIni, bool ntFamily, const OtherPlaces& values) {
  OpenForWriting(registry, HKEY_LOCAL_MACHINE, kOutlookExpressKey);
  if (values.hideMessenger) Check(registry, registry.WriteInteger("Hide Messenger", 2), "Hide Messenger");
  else registry.DeleteValue("Hide Messenger");
  OpenForWriting(registry, HKEY_CURRENT_USER, kSysTrayKey);
  if (values.noSoundIcon) registry.DeleteValue("Services");
  else Check(registry, registry.WriteInteger("Services", 31), "Services");
  OpenForWriting(registry, HKEY_CURRENT_USER, kWinlogonKey);
  Check(registry, registry.WriteString("System", values.system), "System");
  if (!ntFamily) {
    registry.CloseKey();
    systemIni.WriteString("Boot", "Shell", values.shell);
    return;
  }
  OpenForWriting(registry, HKEY_LOCAL_MACHINE, kWinlogonKey);
  Check(registry, registry.WriteString("Shell", values.shell), "Shell");
  registry.CloseKey();
}

bool BootFileEnabled(const BootFile& file, bool ntFamily) {
  switch (file.use) {
    case BootFileUse::kNtFamily: return ntFamily;
    case BootFileUse::kOutsideNtFamily: return !ntFamily;
    default: return true;
  }
}

std::string BootFileCommand(const BootFile& file, const FolderList& folders) {
  std::string path = folders[file.folder] + std::string(file.file);
  if (path.find(' ') != std::string::npos) path = "\"" + path + "\"";
  return "notepad " + path;
}

}  // namespace autorun
