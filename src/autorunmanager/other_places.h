// Further places that influence what starts with Windows: the Winlogon value System, the shell, the
// messenger that starts with the mail program and the tray's sound-control icon; and the classic
// start-up files that open in Notepad.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "autorunmanager/command_file.h"

namespace sys {
class IniFile;
class Registry;
}  // namespace sys

namespace autorun {

// "Windows NT", "Windows 2000", "Windows XP" or "Windows 2003", compared with regard to case.
bool IsNtFamilyName(std::string_view osName);

// What the page shows, as its controls hold it.
struct OtherPlaces {
  bool hideMessenger = false;  // "Don't start MS Messenger with Outlook Express"
  bool noSoundIcon = true;     // "Don't put Sound Control icon in systray at windows startup"
  std::string system;          // Winlogon "System" of the current user
  std::string shell;           // the shell: Winlogon "Shell" of the machine, system.ini [Boot] outside NT

  bool operator==(const OtherPlaces&) const = default;
};

// Fills values from the system. system keeps what it holds when the value is missing.
void LoadOtherPlaces(sys::Registry& registry, sys::IniFile& systemIni, bool ntFamily, OtherPlaces& values);
// Writes every place. When the system refuses a write the later places are not written, and the result
// names the key or value and the system's error; empty when every place was written.
[[nodiscard]] std::string ApplyOtherPlaces(sys::Registry& registry, sys::IniFile& systemIni, bool ntFamily,
                                           const OtherPlaces& values);

// The start-up files the page opens in Notepad.
enum class BootFileUse { kAlways, kNtFamily, kOutsideNtFamily };
struct BootFile {
  std::string_view action;  // the action's name
  std::string_view caption;
  FolderIndex folder;
  std::string_view file;
  BootFileUse use;
};
inline constexpr std::array<BootFile, 8> kBootFiles = {{
    {"Autoexec", "Autoexec.bat", kBootFolder, "autoexec.bat", BootFileUse::kOutsideNtFamily},
    {"Autoexecnt", "Autoexec.nt", kSystemFolder, "autoexec.nt", BootFileUse::kNtFamily},
    {"config", "Config.sys", kBootFolder, "config.sys", BootFileUse::kOutsideNtFamily},
    {"confignt", "Config.nt", kSystemFolder, "config.nt", BootFileUse::kNtFamily},
    {"system", "System.ini", kWindowsFolder, "system.ini", BootFileUse::kAlways},
    {"bootini", "Boot.ini", kBootFolder, "boot.ini", BootFileUse::kNtFamily},
    {"wininit", "Wininit.ini", kWindowsFolder, "wininit.ini", BootFileUse::kAlways},
    {"winstart", "Winstart.bat", kWindowsFolder, "winstart.bat", BootFileUse::kAlways},
}};
bool BootFileEnabled(const BootFile& file, bool ntFamily);
// "notepad " + the file's path (in double quotes when it holds a blank); start it maximized.
std::string BootFileCommand(const BootFile& file, const FolderList& folders);

}  // namespace autorun
