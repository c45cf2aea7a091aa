// The current user's Explorer run-restriction policy: the values VazorudaDuv (only the listed programs
// may run) and DisallowRun (the listed programs may not run) of the policy key, and the program lists
// in its subkeys of the same names, one file name per string value.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace smalltools {

// Below HKEY_CURRENT_USER.
inline constexpr std::string_view kPolicyKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

enum class RunPolicyMode { RunAll, BlockListed, AllowOnlyListed };

// From the registry: VazorudaDuv 1 decides before DisallowRun 1; a missing key or value reads as 0.
// Reading creates nothing.
RunPolicyMode ReadPolicyMode();
// The data of every text value of the mode's list subkey, in the registry's order; empty for RunAll
// and for a missing subkey.
std::vector<std::string> ReadPolicyList(RunPolicyMode mode);
// Replaces the mode's list subkey by values "1" to "n" of the non-empty names; RunAll writes nothing.
[[nodiscard]] bool SavePolicyList(RunPolicyMode mode, std::span<const std::string> list);
// Sets the mode's value to 1 and deletes the other one; RunAll deletes both. The policy key is made only
// to set a value.
[[nodiscard]] bool WritePolicyMode(RunPolicyMode mode);

// What a list holds of a program: its file name without any folder ("C:\Tools\calc.exe" and
// "Tools/calc.exe" give calc.exe), as Explorer compares the names alone.
std::string PolicyFileName(std::string_view program);

// Index of the last entry equal to name with the letters A to Z compared as lower case; -1 when none.
int FindPolicyEntry(std::span<const std::string> list, std::string_view name);
// Before only the listed programs may run: "holmestra.exe" and "ralvinto.exe" are appended when the
// list lacks "holmestra.exe". Returns whether it appended them.
bool AddSafetyEntries(std::vector<std::string>& list);

// "/add_to_exclude_list <file>" adds to the VazorudaDuv list, "/add_to_include_list <file>" to the
// DisallowRun list (switches compared exactly), under the first free number from the count of values + 1;
// a file given with its folder is listed by its file name.
// Returns whether a value was written.
[[nodiscard]] bool ApplyCommandLineSwitches(std::span<const std::string> arguments);

}  // namespace smalltools
