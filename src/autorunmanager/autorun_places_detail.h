// What the reading, moving and writing of autorun entries share inside the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autorunmanager/autorun_places.h"
#include "sys/exact_file.h"
#include "sys/registry.h"

namespace autorun::detail {

inline constexpr std::string_view kWinIniSection = "windows";
// The program's message for a Startup entry that is a link or is reached through one.
inline constexpr int kLinkedEntryMessage = 28;

inline HKEY RegistryRoot(AutorunPlace n) { return n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
AutorunPlace SiblingPlace(AutorunPlace n);
// The folder of a Startup place, with its trailing "\"; empty when the system has none.
const std::string& StartupFolder(const AutorunContext& context, AutorunPlace n);

// Removes a key of win.ini's [windows]; true also when it is not there.
[[nodiscard]] bool RemoveWinIniKey(const AutorunContext& context, std::string_view key);

// Where the commands of a disabled win.ini key (19 or 21) stood among the enabled key's, kept beside it
// in the key "Load-Positions" or "Run-Positions" so that enabling puts a command back there, after a
// reload or a restart too. The key's pieces (split as the commands are) are "index:command", the index
// counting places in the enabled key with the disabled commands in theirs, and a first piece "+" when
// the disabled key was not there before this program put a command into it (it goes with the last).
// Readers of the disabled key see its commands as ever.
struct WinIniPositions {
  bool keyMade = false;
  std::vector<std::pair<size_t, std::string>> places;  // by ascending index
};
// The places of place n whose commands the disabled key (its commands given) still holds; a piece that
// is no "index:command" is skipped.
WinIniPositions ReadWinIniPositions(const AutorunContext& context, AutorunPlace n,
                                    const std::vector<std::string>& disabled);
// Written; the key goes when nothing is left to keep.
[[nodiscard]] bool WriteWinIniPositions(const AutorunContext& context, AutorunPlace n,
                                        const WinIniPositions& positions);
// A disabled command rewritten in its key keeps its place.
[[nodiscard]] bool RenameWinIniPosition(const AutorunContext& context, AutorunPlace n, const std::string& from,
                                        const std::string& to);

// The row's registry value as its key holds it now, with the registry's root set and that key open;
// nullopt when the key or the value is gone or the value is no longer the row's command.
std::optional<sys::RegistryValue> CurrentRegistryValue(const AutorunContext& context, const AutorunRow& row);
// The key of place n and the value, with the registry's last error text, for a refused write.
std::string RegistryErrorText(const sys::Registry& registry, AutorunPlace n, std::string_view name);
// A Startup entry's path and why it was not acted on: what its check found (a link, a folder, a name that
// cannot be opened), else the system's error (GetLastError()).
std::string StartupEntryErrorText(const AutorunContext& context, std::string_view path, sys::EntryCheck check);

}  // namespace autorun::detail
