/*
 * Reads and changes the application-path aliases below HKEY_LOCAL_MACHINE through
 * sys::RegistryKey. Local helpers read only string-typed values, write UTF-16 REG_SZ data, fetch
 * the Windows and System folders, and make paths whole or long. Renaming copies the whole key tree
 * to the new name and only then deletes the old one. CommandFileExists probes a command in several
 * places, and RegistrationFor builds an alias, a quoted command and a folder from an existing
 * file.
 */
#include "smalltools/app_paths.h"

#include <windows.h>

#include "sys/files.h"
#include "sys/registry_key.h"
#include "sys/text.h"

namespace smalltools {
namespace {

sys::RegistryKey Machine() { return sys::RegistryKey::Root(HKEY_LOCAL_MACHINE); }

std::string EntryPath(std::string_view name) { return std::string(kAppPathsKey) + "\\" + std::string(name); }

std::string ReadText(const sys::RegistryKey& key, std::string_view name) {
  // A key that failed to open reads as if it had no value.
  std::optional<sys::RegistryValue> value = key ? key.ReadValue(name) : std::nullopt;
  // Values of any other type, such as a DWORD, read as empty, just like missing ones.
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return {};
  return sys::RegistryDataText(value->data);
}

[[nodiscard]] bool WriteText(const sys::RegistryKey& key, std::string_view name, std::string_view text) {
  std::wstring wide = sys::Widen(text);
  auto bytes = reinterpret_cast<const uint8_t*>(wide.c_str());
  // The byte count includes the terminating null character: "ab" is written as 3 wide characters,
  // 6 bytes.
  return key.WriteValue(name, REG_SZ, {bytes, (wide.size() + 1) * sizeof(wchar_t)});
}

template <class Call>
std::string SystemFolder(Call call) {
  wchar_t buffer[MAX_PATH + 1];
  // The call returns 0 on failure, or the size it needs when the buffer is too small, so anything
  // outside 1 to MAX_PATH gives "".
  UINT n = call(buffer, MAX_PATH + 1);
  return n && n <= MAX_PATH ? sys::Narrow(std::wstring_view(buffer, n)) : std::string();
}

std::string LongPathOf(std::string_view path) {
  std::wstring wide = sys::Widen(path);
  // The first call gives the size including the terminating null. The second call returns the
  // length without it, so the resize drops the null. A failing call gives "".
  DWORD n = GetLongPathNameW(wide.c_str(), nullptr, 0);
  if (!n) return {};
  std::wstring buffer(n, L'\0');
  n = GetLongPathNameW(wide.c_str(), buffer.data(), n);
  buffer.resize(n);
  return sys::Narrow(buffer);
}

// The path as the system takes it: made whole from the current folder, with the trailing dots and blanks of
// its parts dropped ("C:\Tools\trail.exe." names the file trail.exe).
std::string FullPathOf(std::string_view path) {
  std::wstring wide = sys::Widen(path);
  // When the path cannot be made whole, it is returned as given.
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (!n) return std::string(path);
  std::wstring buffer(n, L'\0');
  n = GetFullPathNameW(wide.c_str(), n, buffer.data(), nullptr);
  buffer.resize(n);
  return sys::Narrow(buffer);
}

}  // namespace

std::vector<AppPathsEntry> ReadAppPaths() {
  std::vector<AppPathsEntry> entries;
  sys::RegistryKey paths = Machine().Open(kAppPathsKey, KEY_READ);
  if (!paths) return entries;
  for (std::string& name : paths.SubKeyNames()) {
    // The empty name reads the key's default value, which is the alias's command. A subkey that
    // cannot be opened is still listed, with an empty command.
    std::string command = ReadText(paths.Open(name, KEY_READ), "");
    // The name is moved out of the vector returned by SubKeyNames, which is a temporary.
    entries.push_back({std::move(name), std::move(command)});
  }
  return entries;
}

std::string ReadAppPathFolder(std::string_view name) {
  return ReadText(Machine().Open(EntryPath(name), KEY_READ), "Path");
}

bool AppPathExists(std::string_view name) {
  // An empty name would open the App Paths key itself, so it never counts as an alias.
  return !name.empty() && static_cast<bool>(Machine().Open(EntryPath(name), KEY_READ));
}

bool WriteAppPath(std::string_view name, std::string_view command, std::string_view folder) {
  sys::RegistryKey entry = Machine().Create(EntryPath(name), KEY_READ | KEY_WRITE);
  // Create also opens an existing key. Path is written only after the command was written, so a
  // failure leaves at most the command changed.
  return entry && WriteText(entry, "", command) && WriteText(entry, "Path", folder);
}

bool RenameAppPath(std::string_view oldName, std::string_view newName) {
  // Registry key names ignore case, so "Foo.exe" to "foo.exe" names the same key and nothing is
  // done.
  if (sys::SameText(oldName, newName)) return true;
  if (AppPathExists(newName)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
  }
  sys::RegistryKey paths = Machine().Open(kAppPathsKey, KEY_ALL_ACCESS);
  sys::RegistryKey from = paths ? paths.Open(oldName, KEY_READ) : sys::RegistryKey();
  // The new key is created only when the old one could be opened, so a missing old alias returns
  // false and creates nothing.
  sys::RegistryKey to = from ? paths.Create(newName, KEY_ALL_ACCESS) : sys::RegistryKey();
  if (!to) return false;
  // With no subkey name, RegCopyTreeW copies every value and subkey of the old key into the new
  // one.
  LSTATUS copied = RegCopyTreeW(from.Handle(), nullptr, to.Handle());
  if (copied != ERROR_SUCCESS) {
    // The handle is closed first so it does not hold the key that DeleteTree removes.
    to.Close();
    // Clean-up after a failed copy; the copy's error is the one reported.
    (void)paths.DeleteTree(newName);
    SetLastError(copied);
    return false;
  }
  // The old key's handle is released before its tree is deleted; the delete's result is the result
  // of the rename.
  from.Close();
  return paths.DeleteTree(oldName);
}

bool DeleteAppPath(std::string_view name) {
  sys::RegistryKey paths = Machine().Open(kAppPathsKey, KEY_READ | KEY_WRITE);
  if (!paths || name.empty()) return false;
  // RegDeleteKeyW does not remove a key that has subkeys. Its status is put into the last error so
  // callers can test for ERROR_FILE_NOT_FOUND.
  LSTATUS deleted = RegDeleteKeyW(paths.Handle(), sys::Widen(name).c_str());
  SetLastError(deleted);
  return deleted == ERROR_SUCCESS;
}

bool CommandFileExists(std::string_view command) {
  std::string text = sys::Trim(command);
  // Only one quote is dropped at each end: "\"C:\\a b\\x.exe\" -q" ends in q, so the closing quote
  // and the argument stay, and the lookup fails.
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  if (text.empty()) return false;
  if (sys::FileExists(text)) return true;
  // A bare name such as notepad.exe is found in the Windows folder. When the folder cannot be
  // read, the lookup runs on "\\" plus the name, a path from the root of the current drive.
  if (sys::FileExists(SystemFolder(GetWindowsDirectoryW) + "\\" + text)) return true;
  if (sys::FileExists(SystemFolder(GetSystemDirectoryW) + "\\" + text)) return true;
  // GetLongPathNameW expands short (8.3) parts of a path that exists.
  std::string longPath = LongPathOf(text);
  return !longPath.empty() && sys::FileExists(longPath);
}

std::optional<CommandLineRegistration> RegistrationFor(std::string_view argument) {
  // Existence is checked on the argument as given, before it is made whole.
  if (argument.empty() || !sys::FileExists(argument)) return std::nullopt;
  // The alias is named as the file is, and its command and folder name that file.
  std::string path = FullPathOf(argument);
  // The quotes keep a path with blanks as one program name when the command is run.
  std::string command(1, '"');
  command.append(path).push_back('"');
  return CommandLineRegistration{sys::ExtractFileName(path), std::move(command),
                                 sys::IncludeTrailingBackslash(sys::ExtractFilePath(path))};
}

}  // namespace smalltools
