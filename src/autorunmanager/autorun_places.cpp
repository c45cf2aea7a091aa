#include "autorunmanager/autorun_places.h"

#include <windows.h>

#include <charconv>
#include <tuple>
#include <utility>

#include "shared/path_checks.h"
#include "shared/split_list.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "sys/win32_error.h"

namespace autorun {
namespace {

constexpr std::string_view kKeyNames[] = {"Run", "RunServices", "RunOnce", "RunServicesOnce"};
constexpr std::string_view kWinIniSection = "windows";
const std::string kEmpty;

HKEY RegistryRoot(AutorunPlace n) { return n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

std::string RunningMark(const AutorunContext& context, std::string_view command,
                        const std::vector<std::string>& processes) {
  return IsCommandRunning(command, context.folders, processes) ? context.messages[5] : std::string();
}

// The folder of a Startup place, with its trailing "\"; empty when the system has none.
const std::string& StartupFolder(const AutorunContext& context, AutorunPlace n) {
  return context.folders[n == kUserStartupPlace ? kUserStartupFolder : kCommonStartupFolder];
}

AutorunPlace SiblingPlace(AutorunPlace n) {
  if (IsWinIniPlace(n)) return n % 2 == 0 ? n + 1 : n - 1;
  return n % 8 < 4 ? n + 4 : n - 4;
}

// Appends command to the win.ini key, after a "," when the key holds something already.
void AppendWinIniCommand(sys::IniFile& winIni, std::string_view key, std::string_view command) {
  std::string value = winIni.ReadString(kWinIniSection, key, "");
  value = value.empty() ? std::string(command) : value + "," + std::string(command);
  winIni.WriteString(kWinIniSection, key, value);
}

// A value name not yet used in the open key: name, then "name (2)", "name (3)", ...
std::string FreeValueName(sys::Registry& registry, std::string_view name) {
  std::string candidate(name);
  for (int i = 2; registry.ValueExists(candidate); ++i) candidate = std::string(name) + " (" + std::to_string(i) + ")";
  return candidate;
}

WriteResult Refusal(std::string message, EntryField focus) {
  WriteResult result;
  result.saved = false;
  result.message = std::move(message);
  result.focus = focus;
  return result;
}

// Characters a Startup-folder entry's name must not hold: they would lead out of the folder.
bool IsForbiddenStartupName(std::string_view name) { return name.find_first_of("\\/:,") != std::string_view::npos; }

// A Startup-folder file is disabled when hidden is its only attribute. Wine reports the archive
// attribute on every file whatever was set, so there that bit tells nothing and is not counted.
bool IsHiddenAlone(DWORD attributes) {
  static const bool archiveAlwaysSet = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (archiveAlwaysSet && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) attributes &= ~FILE_ATTRIBUTE_ARCHIVE;
  return attributes == FILE_ATTRIBUTE_HIDDEN;
}

// A command line as the program it starts and the arguments after it: a quoted program, else the
// command file's text at the start of the line, else the text up to the first blank. An existing file
// is taken whole, blanks and all.
std::pair<std::string, std::string> SplitCommandLine(std::string_view command, const FolderList& folders) {
  auto trimmed = [](std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
  };
  if (command.starts_with('"')) {
    size_t close = command.find('"', 1);
    if (close != std::string_view::npos) return {std::string(command.substr(1, close - 1)), trimmed(command.substr(close + 1))};
  }
  if (sys::FileExists(command)) return {std::string(command), {}};
  std::string file = ExtractCommandFile(command, folders);
  size_t end = command.size() >= file.size() && !file.empty() && sys::SameText(command.substr(0, file.size()), file)
                   ? file.size()
                   : command.find(' ');
  if (end == std::string_view::npos || end >= command.size()) return {std::string(command), {}};
  return {std::string(command.substr(0, end)), trimmed(command.substr(end))};
}

}  // namespace

bool IsDisabledPlace(AutorunPlace n) {
  if (IsRegistryPlace(n)) return n % 8 >= 4;
  return n == 19 || n == 21;
}

std::string PlacementText(AutorunPlace n) {
  if (IsRegistryPlace(n)) {
    std::string text = std::string("Registry - ") + (n < 8 ? "All users, " : "Current user, ") +
                       std::string(kKeyNames[n % 4]);
    if (n % 8 >= 4) text += " (Disabled)";
    return text;
  }
  if (n == kUserStartupPlace) return "StartUp folder - Current user";
  if (n == kCommonStartupPlace) return "StartUp folder - All users";
  if (IsWinIniPlace(n)) return "win.ini - [Windows]," + WinIniKeyWord(n);
  return {};
}

std::string RegistryRootName(AutorunPlace n) { return sys::Registry::RootName(RegistryRoot(n)); }

std::string RegistryKeyPath(AutorunPlace n) {
  std::string path = n < 8 ? "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                           : "\\Software\\Microsoft\\Windows\\CurrentVersion\\";
  path += kKeyNames[n % 4];
  if (n % 8 >= 4) path += "-";
  return path;
}

std::string WinIniKeyWord(AutorunPlace n) {
  std::string word = n < kWinIniRunPlace ? "Load" : "Run";
  if (n % 2 == 1) word += "-";
  return word;
}

AutorunPlace PlaceOfPlacement(int placement, bool enabled) {
  AutorunPlace n;
  if (placement >= 0 && placement < 4) n = placement;
  else if (placement >= 4 && placement < 8) n = 8 + placement % 4;
  else if (placement == 8) return kUserStartupPlace;
  else if (placement == 9) return kCommonStartupPlace;
  else if (placement == 10) n = kWinIniLoadPlace;
  else if (placement == 11) n = kWinIniRunPlace;
  else return 0;
  return enabled ? n : SiblingPlace(n);
}

int PlacementOfPlace(AutorunPlace n) {
  if (n >= 0 && n < 8) return n % 4;
  if (n >= 8 && n < 16) return 4 + n % 4;
  if (n == kUserStartupPlace) return 8;
  if (n == kCommonStartupPlace) return 9;
  if (n == 18 || n == 19) return 10;
  if (n == 20 || n == 21) return 11;
  return 0;
}

AutorunPlace AutorunRow::Place() const {
  if (subItems.empty()) return 0;
  const std::string& text = subItems.back();
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

const std::string& AutorunRow::Command() const { return SubItem(0); }

const std::string& AutorunRow::SubItem(size_t i) const { return i < subItems.size() ? subItems[i] : kEmpty; }

void ReadRunKey(const AutorunContext& context, AutorunPlace n, const std::vector<std::string>& processes,
                std::vector<AutorunRow>& rows) {
  sys::Registry& registry = context.registry;
  registry.SetRoot(RegistryRoot(n));
  std::string path = RegistryKeyPath(n);
  if (!registry.OpenKeyReadOnly(path)) return;
  std::vector<std::pair<std::string, std::string>> values;
  registry.Key().ForEachValue([&](const sys::RegistryEntry& entry) {
    if (entry.IsText()) values.emplace_back(std::string(entry.name), entry.Text());
    return true;
  });
  registry.CloseKey();
  for (auto& [name, command] : values) {
    AutorunRow row;
    row.caption = name;
    row.iconFile = ExtractCommandFile(command, context.folders);
    row.subItems = {command, RunningMark(context, command, processes), PlacementText(n), RegistryRootName(n), path,
                    name, std::to_string(n)};
    row.stateImage = IsDisabledPlace(n) ? 1 : 0;
    rows.push_back(std::move(row));
  }
}

void ScanStartupFolder(const AutorunContext& context, std::string_view folder, AutorunPlace n,
                       const std::vector<std::string>& processes, std::vector<AutorunRow>& rows) {
  if (folder.empty()) return;
  std::string base = sys::ExcludeTrailingBackslash(folder);
  for (const sys::FolderEntry& entry : sys::ListFolder(base, "*.*")) {
    // A folder with no further attribute is no entry; one that is also read-only and the like is.
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string lower = sys::LowerCase(entry.name);
    if (lower == "desktop.ini" || lower == "." || lower == "..") continue;
    std::string path = base + "\\" + entry.name;
    AutorunRow row;
    row.caption = entry.name;
    const bool shortcut = sys::LowerCase(sys::ExtractFileExt(entry.name)) == ".lnk";
    std::string command = shortcut ? shared::ResolveShortcut(path) : path;
    row.iconFile = shortcut ? ExtractCommandFile(command, context.folders) : path;
    row.subItems = {command, RunningMark(context, command, processes), PlacementText(n), path, std::to_string(n)};
    row.stateImage = IsHiddenAlone(entry.attributes) ? 1 : 0;
    rows.push_back(std::move(row));
  }
}

void ReadWinIniKey(const AutorunContext& context, std::string_view section, std::string_view key, AutorunPlace n,
                   const std::vector<std::string>& processes, std::vector<AutorunRow>& rows) {
  std::string value = context.winIni.ReadString(section, key, "");
  if (value.empty()) return;
  for (const std::string& command : shared::SplitToList(value, ',')) {
    if (command.empty()) continue;
    AutorunRow row;
    row.caption = "Win.ini - " + command;
    row.iconFile = ExtractCommandFile(command, context.folders);
    row.subItems = {command, RunningMark(context, command, processes), PlacementText(n), std::string(key),
                    std::to_string(n)};
    row.stateImage = IsDisabledPlace(n) ? 1 : 0;
    rows.push_back(std::move(row));
  }
}

std::vector<AutorunRow> LoadAutorunRows(const AutorunContext& context) {
  // One list of the running processes serves every row of a load.
  std::vector<std::string> processes;
  GetProcessList(&processes);
  std::vector<AutorunRow> rows;
  for (AutorunPlace n = 0; n < 16; ++n) ReadRunKey(context, n, processes, rows);
  ScanStartupFolder(context, context.folders[kUserStartupFolder], kUserStartupPlace, processes, rows);
  ScanStartupFolder(context, context.folders[kCommonStartupFolder], kCommonStartupPlace, processes, rows);
  for (AutorunPlace n = kWinIniLoadPlace; n <= 21; ++n)
    ReadWinIniKey(context, kWinIniSection, WinIniKeyWord(n), n, processes, rows);
  return rows;
}

std::string RemoveWinIniCommand(std::string_view value, std::string_view command) {
  if (command.empty()) return std::string(value);
  for (size_t at = value.find(command); at != std::string_view::npos; at = value.find(command, at + 1)) {
    size_t end = at + command.size();
    if ((at == 0 || value[at - 1] == ',') && (end == value.size() || value[end] == ',')) {
      if (end < value.size()) ++end;  // the "," after it
      return std::string(value.substr(0, at)) + std::string(value.substr(end));
    }
  }
  return std::string(value);
}

bool DeleteAutorunEntry(const AutorunContext& context, const AutorunRow& row) {
  AutorunPlace n = row.Place();
  if (IsRegistryPlace(n)) {
    sys::Registry& registry = context.registry;
    registry.SetRoot(RegistryRoot(n));
    bool deleted = registry.OpenKey(row.SubItem(4), false) && registry.DeleteValue(row.SubItem(5));
    registry.CloseKey();
    return deleted;
  }
  if (IsStartupPlace(n)) {
    const std::string& folder = StartupFolder(context, n);
    return !folder.empty() && sys::DeleteFile(folder + row.caption);
  }
  if (IsWinIniPlace(n)) {
    const std::string& key = row.SubItem(3);
    context.winIni.WriteString(kWinIniSection, key,
                               RemoveWinIniCommand(context.winIni.ReadString(kWinIniSection, key, ""), row.Command()));
    return true;
  }
  return false;
}

void ToggleAutorunEntry(const AutorunContext& context, AutorunRow& row) {
  AutorunPlace n = row.Place();
  row.stateImage = row.stateImage != 0 ? 0 : 1;
  if (IsStartupPlace(n)) {
    const std::string& folder = StartupFolder(context, n);
    if (folder.empty()) return;
    SetFileAttributesW(sys::Widen(folder + row.caption).c_str(),
                       row.stateImage != 0 ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_ARCHIVE);
    return;
  }
  if (row.subItems.size() < 5) return;
  if (IsWinIniPlace(n)) {
    std::string oldKey = row.subItems[3];
    std::string newKey = !oldKey.empty() && oldKey.back() == '-' ? oldKey.substr(0, oldKey.size() - 1) : oldKey + "-";
    context.winIni.WriteString(kWinIniSection, oldKey,
                               RemoveWinIniCommand(context.winIni.ReadString(kWinIniSection, oldKey, ""), row.Command()));
    AppendWinIniCommand(context.winIni, newKey, row.Command());
    n = SiblingPlace(n);
    row.subItems[3] = newKey;
    row.subItems[4] = std::to_string(n);
    row.subItems[2] = PlacementText(n);
    return;
  }
  if (!IsRegistryPlace(n) || row.subItems.size() < 7) return;
  sys::Registry& registry = context.registry;
  registry.SetRoot(RegistryRoot(n));
  const std::string oldPath = row.subItems[4];
  std::string newPath = IsDisabledPlace(n) ? oldPath.substr(0, oldPath.size() - 1) : oldPath + "-";
  std::string name = row.subItems[5];
  // The moved value is written before the old one goes, so a refused write loses nothing. A value of
  // that name already in the sibling key is kept under a free name.
  if (registry.OpenKey(newPath, true)) {
    if (registry.ValueExists(name)) {
      std::optional<sys::RegistryValue> existing = registry.ReadValue(name);
      if (existing) registry.WriteValue(FreeValueName(registry, name), *existing);
    }
    if (registry.WriteString(name, row.Command()) && registry.OpenKey(oldPath, true)) registry.DeleteValue(name);
  }
  registry.CloseKey();
  n = SiblingPlace(n);
  row.subItems[4] = newPath;
  row.subItems[6] = std::to_string(n);
  row.subItems[2] = PlacementText(n);
}

std::string WinIniEntryText(std::string_view command) {
  std::wstring wide = sys::Widen(command);
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetShortPathNameW(wide.c_str(), buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? sys::Narrow({buffer, n}) : std::string(command);
}

bool CreateShortcut(std::string_view target, std::string_view linkFile, std::string_view description,
                    std::string_view arguments, const FolderList& folders) {
  thread_local sys::ShellLink link;
  sys::ShortcutData data;
  // The shell takes a path with arguments in it for a file name (and turns "/x" into "\x"), so the
  // arguments of a command line go into the shortcut's arguments.
  std::tie(data.target, data.arguments) = SplitCommandLine(target, folders);
  if (!arguments.empty()) data.arguments = data.arguments.empty() ? std::string(arguments)
                                                                  : data.arguments + " " + std::string(arguments);
  data.description = std::string(description);
  data.workingFolder = sys::ExtractFilePath(ExtractCommandFile(target, folders));
  return link.Write(linkFile, data);
}

WriteResult WriteAutorunEntry(const AutorunContext& context, int placement, std::string_view name,
                              std::string_view command, bool enabled) {
  WriteResult result;
  const shared::MessageTable& messages = context.messages;
  AutorunPlace n = PlaceOfPlacement(placement, enabled);
  if (placement >= 0 && placement < 8) {
    sys::Registry& registry = context.registry;
    registry.SetRoot(RegistryRoot(n));
    bool written = registry.OpenKey(RegistryKeyPath(n), true) && registry.WriteString(name, command);
    if (!written) {
      result.saved = false;
      result.message = RegistryRootName(n) + RegistryKeyPath(n) + "\\" + std::string(name) + ": " +
                       sys::ErrorText(static_cast<uint32_t>(registry.LastError()));
    }
    registry.CloseKey();
    return result;
  }
  if (placement == 8 || placement == 9) {
    if (IsForbiddenStartupName(name)) return Refusal(messages[6] + "\n\r" + std::string(name), EntryField::kName);
    std::string fileName = sys::ChangeFileExt(name, ".lnk");
    result.shortcutName = fileName;
    const std::string& folder = StartupFolder(context, n);
    std::string linkFile = folder + fileName;
    // Without the folder the link would land wherever the current folder is.
    if (!folder.empty()) CreateShortcut(command, linkFile, "", "", context.folders);
    if (folder.empty() || !sys::FileExists(linkFile)) {
      WriteResult refused = Refusal(messages[7] + linkFile, EntryField::kName);
      refused.shortcutName = fileName;
      return refused;
    }
    if (shared::ResolveShortcut(linkFile).empty()) {
      sys::DeleteFile(linkFile);
      WriteResult refused = Refusal(messages[7] + "\n\r" + std::string(command), EntryField::kCommand);
      refused.shortcutName = fileName;
      return refused;
    }
    SetFileAttributesW(sys::Widen(linkFile).c_str(), enabled ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_HIDDEN);
    return result;
  }
  if (placement == 10 || placement == 11) {
    if (size_t blank = command.find(' '); blank != std::string_view::npos) {
      WriteResult refused = Refusal(messages[4], EntryField::kCommand);
      refused.selectStart = static_cast<int>(blank);
      return refused;
    }
    AppendWinIniCommand(context.winIni, WinIniKeyWord(n), WinIniEntryText(command));
    return result;
  }
  result.saved = false;
  return result;
}

}  // namespace autorun

namespace autorun {
namespace {

bool IsPlainStartupFile(const AutorunRow& row) {
  return IsStartupPlace(row.Place()) && sys::LowerCase(sys::ExtractFileExt(row.caption)) != ".lnk";
}

// Renames or moves a Startup-folder file that is itself the entry.
WriteResult MovePlainStartupFile(const AutorunContext& context, const AutorunRow& row, int placement,
                                 std::string_view name, bool enabled) {
  if (IsForbiddenStartupName(name))
    return Refusal(context.messages[6] + "\n\r" + std::string(name), EntryField::kName);
  std::string fileName(name);
  if (sys::ExtractFileExt(fileName).empty()) fileName += sys::ExtractFileExt(row.caption);
  const std::string& folder = StartupFolder(context, PlaceOfPlacement(placement, enabled));
  std::string from = StartupFolder(context, row.Place()) + row.caption, to = folder + fileName;
  if (folder.empty() || (!sys::SameText(from, to) && !MoveFileW(sys::Widen(from).c_str(), sys::Widen(to).c_str())))
    return Refusal(context.messages[7] + to, EntryField::kName);
  SetFileAttributesW(sys::Widen(to).c_str(), enabled ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_HIDDEN);
  WriteResult result;
  result.shortcutName = fileName;
  return result;
}

}  // namespace

WriteResult EditAutorunEntry(const AutorunContext& context, const AutorunRow& row, int placement, std::string_view name,
                             std::string_view command, bool enabled) {
  if (IsStartupPlace(row.Place())) {
    std::string path = StartupFolder(context, row.Place()) + row.caption;
    if (IsPlainStartupFile(row) && (placement == 8 || placement == 9) && sys::SameText(command, path))
      return MovePlainStartupFile(context, row, placement, name, enabled);
    // Set aside under a name of its own until the new entry is in place.
    std::string aside = path + ".zarnik-edit";
    if (!MoveFileExW(sys::Widen(path).c_str(), sys::Widen(aside).c_str(), MOVEFILE_REPLACE_EXISTING))
      return Refusal(context.messages[7] + path, EntryField::kNone);
    WriteResult result = WriteAutorunEntry(context, placement, name, command, enabled);
    if (result.saved) {
      SetFileAttributesW(sys::Widen(aside).c_str(), FILE_ATTRIBUTE_NORMAL);
      sys::DeleteFile(aside);
    } else {
      MoveFileW(sys::Widen(aside).c_str(), sys::Widen(path).c_str());
    }
    return result;
  }
  // The new entry is written before the old one goes, so a refusal loses nothing. A win.ini command
  // is appended after the old one, which is the first of the two the deletion finds.
  WriteResult result = WriteAutorunEntry(context, placement, name, command, enabled);
  const bool sameValue = IsRegistryPlace(row.Place()) && PlaceOfPlacement(placement, enabled) == row.Place() &&
                         sys::SameText(name, row.caption);
  if (result.saved && !sameValue) DeleteAutorunEntry(context, row);
  return result;
}

}  // namespace autorun
