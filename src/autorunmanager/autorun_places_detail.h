// What the reading, moving and writing of autorun entries share inside the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "autorunmanager/autorun_places.h"
#include "sys/registry.h"

namespace autorun::detail {

inline constexpr std::string_view kWinIniSection = "windows";

// Message numbers beyond the built-in ones of the design.
inline constexpr int kNameTakenMessage = 24;
inline constexpr int kFileIsTheEntryMessage = 25;
inline constexpr int kWinIniCommaMessage = 26;

inline HKEY RegistryRoot(AutorunPlace n) { return n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
AutorunPlace SiblingPlace(AutorunPlace n);
// The folder of a Startup place, with its trailing "\"; empty when the system has none.
const std::string& StartupFolder(const AutorunContext& context, AutorunPlace n);

// The row's registry value as its key holds it now, with the registry's root set and that key open;
// nullopt when the key or the value is gone or the value is no longer the row's command.
std::optional<sys::RegistryValue> CurrentRegistryValue(const AutorunContext& context, const AutorunRow& row);
// A value name not yet used in the open key: name, then "name (2)", "name (3)", ...
std::string FreeValueName(sys::Registry& registry, std::string_view name);
// The open key's path and the value, with the system's error text, for a refused write.
std::string RegistryErrorText(const sys::Registry& registry, AutorunPlace n, std::string_view name);

WriteResult Refusal(std::string message, EntryField focus);
// A name for a Startup-folder entry that the folder cannot take, or that would lead out of it.
bool IsForbiddenStartupName(std::string_view name);

}  // namespace autorun::detail
