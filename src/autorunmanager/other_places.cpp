/*
 * Reads and writes the other-places settings in two registry roots and in system.ini, and builds
 * the command that opens a boot file. LoadOtherPlaces and ApplyOtherPlaces share one Registry
 * object and call SetRoot before each group of OpenKey calls, so every key path is read relative
 * to the root set most recently. Loading turns a missing key or value into the field's default.
 * Applying stops at the first refused write and returns its text, and the places after it are not
 * written. The shell comes from the machine's Winlogon key on NT-family systems and from
 * system.ini [Boot] on the others.
 */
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

// The key and, when given, the value a write was refused for, with the registry's error.
std::string Refused(const sys::Registry& registry, HKEY root, std::string_view path, std::string_view name = {}) {
  // The text is the root's name, then the key path, then a backslash and the value name when one
  // is given, then ": " and the registry's last error text.
  std::string place = sys::Registry::RootName(root) + std::string(path);
  if (!name.empty()) place.append("\\").append(name);  // appended: GCC 12 warns wrongly on a "\\" + string temporary
  return place + ": " + sys::ErrorText(static_cast<uint32_t>(registry.LastError()));
}

// Removes a value of the open key; one that is not there is removed already.
[[nodiscard]] bool Removed(sys::Registry& registry, std::string_view name) {
  // A value that is already absent counts as removed, so unchecking a box whose value was never
  // written does not fail.
  return registry.DeleteValue(name) || registry.LastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

bool IsNtFamilyName(std::string_view osName) {
  // The name must equal one of the four strings exactly; any other name, including an empty one,
  // is treated as outside the NT family.
  return osName == "Windows NT" || osName == "Windows 2000" || osName == "Windows XP" || osName == "Windows 2003";
}

void LoadOtherPlaces(sys::Registry& registry, sys::IniFile& systemIni, bool ntFamily, OtherPlaces& values) {
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  // The box is checked only when the key opens and its value reads 2; a missing key or value
  // leaves it unchecked.
  values.hideMessenger = registry.OpenKey(kOutlookExpressKey, false) && registry.ReadInteger("Hide Messenger") == 2u;
  registry.SetRoot(HKEY_CURRENT_USER);
  // The sense is reversed: the icon counts as hidden unless Services reads 31, so a missing key or
  // value gives true.
  values.noSoundIcon = !(registry.OpenKey(kSysTrayKey, false) && registry.ReadInteger("Services") == 31u);
  // The root is still HKEY_CURRENT_USER from the line above; when System is missing, values.system
  // keeps the text the caller put in.
  if (registry.OpenKey(kWinlogonKey, false))
    if (std::optional<std::string> system = registry.ReadString("System")) values.system = *system;
  if (!ntFamily) {
    values.shell = systemIni.ReadString("Boot", "Shell", "");
  } else {
    registry.SetRoot(HKEY_LOCAL_MACHINE);
    // Cleared first, so a missing key or value leaves an empty shell rather than the caller's
    // text.
    values.shell.clear();
    if (registry.OpenKey(kWinlogonKey, true)) values.shell = registry.ReadString("Shell").value_or(std::string());
  }
  registry.CloseKey();
}

std::string ApplyOtherPlaces(sys::Registry& registry, sys::IniFile& systemIni, bool ntFamily,
                             const OtherPlaces& values) {
  // Writes go in a fixed order: messenger, sound icon, user's System, shell. A refusal returns at
  // once, so the earlier writes stay in place.
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(kOutlookExpressKey, true)) return Refused(registry, HKEY_LOCAL_MACHINE, kOutlookExpressKey);
  if (!(values.hideMessenger ? registry.WriteInteger("Hide Messenger", 2) : Removed(registry, "Hide Messenger")))
    return Refused(registry, HKEY_LOCAL_MACHINE, kOutlookExpressKey, "Hide Messenger");
  registry.SetRoot(HKEY_CURRENT_USER);
  if (!registry.OpenKey(kSysTrayKey, true)) return Refused(registry, HKEY_CURRENT_USER, kSysTrayKey);
  // Mirrors LoadOtherPlaces: a hidden icon removes Services, a shown one writes 31.
  if (!(values.noSoundIcon ? Removed(registry, "Services") : registry.WriteInteger("Services", 31)))
    return Refused(registry, HKEY_CURRENT_USER, kSysTrayKey, "Services");
  // The root is still HKEY_CURRENT_USER here, so this is the user's Winlogon key, the same one
  // LoadOtherPlaces reads System from.
  if (!registry.OpenKey(kWinlogonKey, true)) return Refused(registry, HKEY_CURRENT_USER, kWinlogonKey);
  if (!registry.WriteString("System", values.system))
    return Refused(registry, HKEY_CURRENT_USER, kWinlogonKey, "System");
  registry.CloseKey();
  if (!ntFamily) {
    if (!systemIni.WriteString("Boot", "Shell", values.shell))
      return systemIni.FileName() + ": " + sys::ErrorText(GetLastError());
    return {};
  }
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(kWinlogonKey, true)) return Refused(registry, HKEY_LOCAL_MACHINE, kWinlogonKey);
  // The result is kept before CloseKey so that the key is closed on both paths.
  bool written = registry.WriteString("Shell", values.shell);
  registry.CloseKey();
  return written ? std::string() : Refused(registry, HKEY_LOCAL_MACHINE, kWinlogonKey, "Shell");
}

// kAlways, and any other value, give true.
bool BootFileEnabled(const BootFile& file, bool ntFamily) {
  switch (file.use) {
    case BootFileUse::kNtFamily:
      return ntFamily;
    case BootFileUse::kOutsideNtFamily:
      return !ntFamily;
    default:
      return true;
  }
}

// For example, a folder of "C:\My Boot\" and "config.sys" give notepad "C:\My Boot\config.sys"; a
// path with no blank is passed without quotes.
std::string BootFileCommand(const BootFile& file, const FolderList& folders) {
  std::string path = folders[file.folder] + std::string(file.file);
  if (path.find(' ') != std::string::npos) path = "\"" + path + "\"";
  return "notepad " + path;
}

}  // namespace autorun
