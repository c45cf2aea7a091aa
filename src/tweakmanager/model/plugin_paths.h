// File names in plug-ins: the system folders they may name (the folder list built at start-up), the
// well-known INI names and the folder macros.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sys {
class Registry;
}

namespace tweakmanager {

// The 27 folders: 0 source path, 1 boot folder, 2 Windows folder, 3 system folder, 4 config path,
// 5 ICM path, 6 media path, 7 program files, 8 common files, 9 device path, 10 other device path,
// 11 to 26 shell folders. A folder the system does not name is empty.
inline constexpr size_t kSystemFolderCount = 27;
using SystemFolderList = std::array<std::string, kSystemFolderCount>;
inline constexpr size_t kBootFolder = 1, kWindowsFolder = 2, kSystemFolder = 3, kProgramFilesFolder = 7;

// Reads the folders but the shell folders; the registry object's root is HKEY_CURRENT_USER afterwards.
SystemFolderList ReadSystemFolders(sys::Registry& registry);
// Fills in the shell folders (11 to 26): about a third of a millisecond each.
void ReadShellFolders(SystemFolderList& folders);

// Every occurrence of from replaced by to in one pass from left to right: a replacement that holds
// from again is not replaced once more.
std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to);

// The full path of a plug-in file name: a well-known INI name (compared with regard to case) in its
// folder, else the macros {program files}, {windir}, {sysdir}, {bootdir} and {plugins} replaced.
std::string ResolvePluginPath(std::string_view name, const SystemFolderList& folders, std::string_view pluginsFolder);

// Where plug-in file names lead: the system folders and the Plugins folder (the program's, referred to).
struct PluginPlaces {
  const SystemFolderList& systemFolders;
  const std::string& pluginsFolder;
};
inline std::string ResolvePluginPath(std::string_view name, const PluginPlaces& places) {
  return ResolvePluginPath(name, places.systemFolders, places.pluginsFolder);
}

}  // namespace tweakmanager
