// What the reading, moving and writing of autorun entries share inside the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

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

// The row's registry value as its key holds it now, with the registry's root set and that key open;
// nullopt when the key or the value is gone or the value is no longer the row's command.
std::optional<sys::RegistryValue> CurrentRegistryValue(const AutorunContext& context, const AutorunRow& row);
// The key of place n and the value, with the registry's last error text, for a refused write.
std::string RegistryErrorText(const sys::Registry& registry, AutorunPlace n, std::string_view name);
// A Startup entry's path and why it was not acted on: what its check found (a link, a folder, a name that
// cannot be opened), else the system's error (GetLastError()).
std::string StartupEntryErrorText(const AutorunContext& context, std::string_view path, sys::EntryCheck check);

}  // namespace autorun::detail
