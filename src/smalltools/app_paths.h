// Application-path aliases: the subkeys of the machine's App Paths key, each with the command of a
// program as its default value and its working folder as the value Path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace smalltools {

// Below HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

struct AppPathsEntry {
  std::string name;     // the alias: the subkey's name
  std::string command;  // its default value
};

// Every alias with its command, in the registry's order; empty when the key is missing.
std::vector<AppPathsEntry> ReadAppPaths();
// The value Path of an alias; empty when it or the alias is missing.
std::string ReadAppPathFolder(std::string_view name);
bool AppPathExists(std::string_view name);

// Creates the alias when missing and writes its default value and Path; other values stay. False with
// the Win32 code in GetLastError() when a write failed.
[[nodiscard]] bool WriteAppPath(std::string_view name, std::string_view command, std::string_view folder);
// Gives an alias a new name with all its values and subkeys (a name that differs only in case names the
// same key: nothing moves). Refused (ERROR_ALREADY_EXISTS) when another alias has the new name.
[[nodiscard]] bool RenameAppPath(std::string_view oldName, std::string_view newName);
// Deletes an alias; one with subkeys of its own stays.
[[nodiscard]] bool DeleteAppPath(std::string_view name);

// Whether a command names a program file that exists, as the list marks it: trimmed, one double quote
// dropped at each end, then looked up as given, in the Windows folder, in the System folder, and in
// its long form. A command with arguments is looked up whole.
bool CommandFileExists(std::string_view command);

// The command-line registration of a program file: the alias is its file name, the command the path in
// double quotes, the working folder its folder with a trailing backslash; the path taken whole and as
// the system reads it (a trailing dot or blank of the name dropped).
struct CommandLineRegistration {
  std::string name, command, folder;
};
// nullopt unless the argument names an existing file.
std::optional<CommandLineRegistration> RegistrationFor(std::string_view argument);

}  // namespace smalltools
