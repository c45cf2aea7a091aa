// Creating autorun entries and the properties dialog's edit of one.
#include <windows.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "autorunmanager/autorun_places.h"
#include "autorunmanager/autorun_places_detail.h"
#include "shared/path_checks.h"
#include "sys/exact_file.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "sys/win32_error.h"

namespace autorun {

using detail::kWinIniSection;
using detail::RegistryRoot;
using detail::StartupFolder;

namespace {

// The program's own messages, beyond those of 0 to 22.
constexpr int kNameTakenMessage = 24;
constexpr int kFileIsTheEntryMessage = 25;
constexpr int kWinIniCommaMessage = 26;

WriteResult Refusal(std::string message, EntryField focus) {
  WriteResult result;
  result.saved = false;
  result.message = std::move(message);
  result.focus = focus;
  return result;
}

// A name for a Startup-folder entry that the folder cannot take, or that would lead out of it. One that
// ends in a dot or a blank would be another name everywhere but in its exact form.
bool IsForbiddenStartupName(std::string_view name) {
  return name.find_first_of("\\/:,") != std::string_view::npos || !sys::IsPlainFileName(name) || name.back() == '.' ||
         name.back() == ' ';
}

WriteResult Saved(std::string caption) {
  WriteResult result;
  result.caption = std::move(caption);
  return result;
}

WriteResult NameTaken(const AutorunContext& context, std::string_view name, EntryField focus) {
  return Refusal(context.messages[kNameTakenMessage] + std::string(name), focus);
}

WriteResult WrongStartupName(const AutorunContext& context, std::string_view name) {
  return Refusal(context.messages[6] + "\n\r" + std::string(name), EntryField::kName);
}

bool IsShortcutName(std::string_view name) { return sys::LowerCase(sys::ExtractFileExt(name)) == ".lnk"; }

DWORD WithState(DWORD attributes, bool enabled) {
  return enabled ? attributes & ~FILE_ATTRIBUTE_HIDDEN : attributes | FILE_ATTRIBUTE_HIDDEN;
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
    if (close != std::string_view::npos)
      return {std::string(command.substr(1, close - 1)), trimmed(command.substr(close + 1))};
  }
  if (sys::FileExists(command)) return {std::string(command), {}};
  std::string file = ExtractCommandFile(command, folders);
  size_t end = command.size() >= file.size() && !file.empty() && sys::SameText(command.substr(0, file.size()), file)
                   ? file.size()
                   : command.find(' ');
  if (end == std::string_view::npos || end >= command.size()) return {std::string(command), {}};
  return {std::string(command.substr(0, end)), trimmed(command.substr(end))};
}

sys::ShortcutData ShortcutOf(std::string_view target, std::string_view description, std::string_view arguments,
                             const FolderList& folders) {
  sys::ShortcutData data;
  // The shell takes a path with arguments in it for a file name (and turns "/x" into "\x"), so the
  // arguments of a command line go into the shortcut's arguments.
  std::tie(data.target, data.arguments) = SplitCommandLine(target, folders);
  if (!arguments.empty())
    data.arguments = data.arguments.empty() ? std::string(arguments) : data.arguments + " " + std::string(arguments);
  data.description = std::string(description);
  data.workingFolder = sys::ExtractFilePath(ExtractCommandFile(target, folders));
  return data;
}

// Removes a Startup-folder file that an edit replaced, read-only or not, through a handle on exactly that
// entry; one that stays keeps its attributes. The failure's text, empty when it is gone.
std::string RemoveReplacedFile(const AutorunContext& context, const std::string& path, DWORD attributes) {
  sys::ExactFile entry = sys::ExactFile::OpenPresent(path);
  const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (entry && (!readOnly || entry.SetAttributes(attributes & ~FILE_ATTRIBUTE_READONLY)) && entry.Delete()) return {};
  std::string failure = detail::StartupEntryErrorText(context, path, entry.Check());
  if (readOnly && entry.Check() == sys::EntryCheck::kSame)
    (void)sys::SetEntryAttributes(path, attributes);  // best effort: the failure above is what is told
  return failure;
}

// Adds a failure's text to what the dialog shows of the result.
void Tell(WriteResult& result, const std::string& failure) {
  if (failure.empty()) return;
  result.message += (result.message.empty() ? "" : "\n\r") + failure;
}

// The entry an edit replaced goes once the new one is written; one the system keeps is told (both show).
void RemoveOldEntry(const AutorunContext& context, const AutorunRow& row, WriteResult& result) {
  EntryResult removed = DeleteAutorunEntry(context, row);
  if (removed.outcome == EntryOutcome::kFailed) Tell(result, removed.message);
}

// A name beside path that no entry has: path + ".zarnik-edit", then with " (2)", " (3)", ... after it.
std::string FreeAsideName(const std::string& path) {
  std::string candidate = path + ".zarnik-edit";
  for (int i = 2; sys::EntryAttributes(candidate); ++i) candidate = path + ".zarnik-edit (" + std::to_string(i) + ")";
  return candidate;
}

// A registry value written as a string of that type. Unless replacing is allowed (the edited value's
// own name), a value of that name already there is refused.
[[nodiscard]] WriteResult WriteRegistryEntry(const AutorunContext& context, AutorunPlace n, std::string_view name,
                                             std::string_view command, DWORD type, bool mayReplace) {
  sys::Registry& registry = context.registry;
  registry.SetRoot(RegistryRoot(n));
  WriteResult result = Saved(std::string(name));
  if (!registry.OpenKey(RegistryKeyPath(n), true)) {
    result = Refusal(detail::RegistryErrorText(registry, n, name), EntryField::kNone);
  } else if (!mayReplace && registry.ValueExists(name)) {
    result = NameTaken(context, name, EntryField::kName);
  } else if (!(type == REG_EXPAND_SZ ? registry.WriteExpandString(name, command)
                                     : registry.WriteString(name, command))) {
    result = Refusal(detail::RegistryErrorText(registry, n, name), EntryField::kNone);
  }
  registry.CloseKey();
  return result;
}

// A win.ini command written as text into the key of place n: in the place of own's command when own is
// a row of that key that the key still holds, else at the end. A command the key holds besides is
// refused, and so is a typed one that the list would split; one that win.ini holds already (typed is
// false) is taken as it stands.
[[nodiscard]] WriteResult WriteWinIniEntry(const AutorunContext& context, AutorunPlace n, std::string_view command,
                                           const std::string& text, const AutorunRow* own, bool typed = true) {
  if (size_t blank = command.find(' '); typed && blank != std::string_view::npos) {
    WriteResult refused = Refusal(context.messages[4], EntryField::kCommand);
    refused.selectStart = static_cast<int>(blank);
    return refused;
  }
  // A comma outside quotes would make the command two.
  std::vector<std::string> pieces = WinIniCommands(text);
  if (typed && (pieces.size() != 1 || pieces[0] != text)) {
    WriteResult refused = Refusal(context.messages[kWinIniCommaMessage], EntryField::kCommand);
    refused.selectStart = static_cast<int>(std::min(command.find(','), command.size()));
    return refused;
  }
  std::string key = WinIniKeyWord(n);
  std::vector<std::string> commands = WinIniCommands(context.winIni.ReadString(kWinIniSection, key, ""));
  size_t at = commands.size();
  if (own && own->Place() == n) at = std::find(commands.begin(), commands.end(), own->Command()) - commands.begin();
  for (size_t i = 0; i < commands.size(); ++i)
    if (i != at && sys::SameText(commands[i], text)) return NameTaken(context, text, EntryField::kCommand);
  auto failed = [&] {
    return Refusal(context.winIni.FileName() + ": " + sys::ErrorText(GetLastError()), EntryField::kNone);
  };
  if (at < commands.size()) {
    // A disabled command rewritten keeps its place among the enabled ones.
    if (IsDisabledPlace(n) && commands[at] != text && !detail::RenameWinIniPosition(context, n, commands[at], text))
      return failed();
    commands[at] = text;
  } else {
    commands.push_back(text);
  }
  if (WinIniValue(commands) == context.winIni.ReadString(kWinIniSection, key, "")) return Saved("Win.ini - " + text);
  if (!context.winIni.WriteString(kWinIniSection, key, WinIniValue(commands))) return failed();
  return Saved("Win.ini - " + text);
}

// A shortcut in the Startup folder of place n. A rewrite makes it from the shortcut it replaces
// (basedOn) and gives it that one's attributes with the state's hidden bit; a new one is hidden alone
// when disabled, else archive alone.
[[nodiscard]] WriteResult WriteShortcutEntry(const AutorunContext& context, AutorunPlace n, std::string_view name,
                                             std::string_view command, bool enabled, const std::string& basedOn = {},
                                             std::optional<DWORD> attributes = std::nullopt) {
  std::string fileName = sys::ChangeFileExt(name, ".lnk");
  if (IsForbiddenStartupName(name) || IsForbiddenStartupName(fileName)) return WrongStartupName(context, name);
  const std::string& folder = StartupFolder(context, n);
  std::string linkFile = folder + fileName;
  auto refused = [&](WriteResult result) {
    result.shortcutName = fileName;
    return result;
  };
  if (!folder.empty() && sys::EntryAttributes(linkFile))
    return refused(NameTaken(context, fileName, EntryField::kName));
  // Without the folder the link would land wherever the current folder is.
  bool written = false, keptTarget = false;
  if (!folder.empty()) {
    sys::ShellLink link;  // a fresh object: nothing of a shortcut read before goes into this one
    sys::ShortcutData data = ShortcutOf(command, "", "", context.folders);
    // A command that starts the target the list shows (only its arguments changed) keeps the target as
    // the shortcut holds it, with its working folder.
    keptTarget = !basedOn.empty() && sys::SameText(data.target, shared::ResolveShortcut(basedOn));
    written = basedOn.empty() ? link.Write(linkFile, data) : link.WriteBasedOn(basedOn, linkFile, data, keptTarget);
  }
  if (folder.empty() || !sys::FileExists(linkFile))
    return refused(Refusal(context.messages[7] + linkFile, EntryField::kName));
  // A target whose characters were lost ('?') is never written as one.
  shared::ResolvedShortcut made = shared::ReadShortcut(linkFile);
  if (!written || made.target.empty() || (!made.known && !keptTarget)) {
    // The link this call made; one that cannot go shows as a row of its own.
    (void)sys::ExactFile::OpenPresent(linkFile).Delete();
    return refused(Refusal(context.messages[7] + "\n\r" + std::string(command), EntryField::kCommand));
  }
  WriteResult result = Saved(fileName);
  result.shortcutName = fileName;
  if (!sys::SetEntryAttributes(linkFile, attributes ? WithState(*attributes, enabled)
                                         : enabled  ? FILE_ATTRIBUTE_ARCHIVE
                                                    : FILE_ATTRIBUTE_HIDDEN))
    result.message = linkFile + ": " + sys::ErrorText(GetLastError());
  return result;
}

// A Startup-folder entry that keeps what it is: renamed, moved to the other folder and given its
// state's hidden bit. A name without extension keeps the entry's; a shortcut stays a ".lnk".
[[nodiscard]] WriteResult MoveStartupEntry(const AutorunContext& context, const AutorunRow& row, AutorunPlace n,
                                           std::string_view name, bool enabled, DWORD attributes) {
  if (IsForbiddenStartupName(name)) return WrongStartupName(context, name);
  std::string fileName = sys::ExtractFileExt(name).empty() ? std::string(name) + sys::ExtractFileExt(row.caption)
                         : IsShortcutName(row.caption)     ? sys::ChangeFileExt(name, ".lnk")
                                                           : std::string(name);
  if (IsForbiddenStartupName(fileName)) return WrongStartupName(context, name);
  const std::string& folder = StartupFolder(context, n);
  std::string from = StartupFolder(context, row.Place()) + row.caption, to = folder + fileName;
  WriteResult result;
  if (folder.empty()) {
    result = Refusal(context.messages[7] + fileName, EntryField::kName);
  } else if (sys::SameText(from, to)) {
    fileName = row.caption;  // the same entry: its spelling stays
  } else if (sys::EntryAttributes(to)) {
    result = NameTaken(context, fileName, EntryField::kName);
  } else if (sys::ExactFile entry = sys::ExactFile::OpenPresent(from, sys::EntryKinds::kFilesAndFolders); !entry) {
    result = Refusal(detail::StartupEntryErrorText(context, from, entry.Check()), EntryField::kNone);
  } else if (!entry.MoveTo(to)) {
    result = Refusal(context.messages[7] + to, EntryField::kName);
  }
  result.shortcutName = fileName;
  if (!result.saved) return result;
  if (!sys::SetEntryAttributes(folder + fileName, WithState(attributes, enabled)))
    result.message = folder + fileName + ": " + sys::ErrorText(GetLastError());
  result.caption = fileName;
  return result;
}

// A shortcut whose command changes: the new one is written from it, in its place or elsewhere, and it
// goes once the new one is there. One written in its own place waits under a free name meanwhile.
WriteResult RewriteShortcut(const AutorunContext& context, const AutorunRow& row, AutorunPlace n, std::string_view name,
                            std::string_view command, bool enabled, DWORD attributes) {
  std::string from = StartupFolder(context, row.Place()) + row.caption;
  std::string to = StartupFolder(context, n) + sys::ChangeFileExt(name, ".lnk");
  if (!sys::SameText(from, to)) {
    WriteResult result = WriteShortcutEntry(context, n, name, command, enabled, from, attributes);
    if (result.saved) Tell(result, RemoveReplacedFile(context, from, attributes));
    return result;
  }
  std::string aside = FreeAsideName(from);
  sys::ExactFile entry = sys::ExactFile::OpenPresent(from);
  if (!entry) return Refusal(detail::StartupEntryErrorText(context, from, entry.Check()), EntryField::kNone);
  if (!entry.MoveTo(aside)) return Refusal(context.messages[7] + from, EntryField::kNone);
  WriteResult result = WriteShortcutEntry(context, n, name, command, enabled, aside, attributes);
  if (result.saved) {
    Tell(result, RemoveReplacedFile(context, aside, attributes));
  } else if (sys::ExactFile moved = sys::ExactFile::OpenPresent(aside); !moved.MoveTo(from)) {
    // The old shortcut is kept under the name it waited under.
    Tell(result, detail::StartupEntryErrorText(context, aside, moved.Check()));
  }
  return result;
}

// An edit that takes the entry to another kind of place, or to another win.ini key: the new entry is
// written, then the old one goes. A command kept as it was is written as it was.
[[nodiscard]] WriteResult WriteElsewhere(const AutorunContext& context, const AutorunRow& row, int placement,
                                         std::string_view name, std::string_view command, bool enabled) {
  AutorunPlace n = PlaceOfPlacement(placement, enabled);
  const bool kept = command == row.Command();
  WriteResult result =
      IsWinIniPlace(n) ? WriteWinIniEntry(context, n, command, kept ? std::string(command) : WinIniEntryText(command),
                                          nullptr, !kept || !IsWinIniPlace(row.Place()))
                       : WriteAutorunEntry(context, placement, name, command, enabled);
  if (result.saved) RemoveOldEntry(context, row, result);
  return result;
}

[[nodiscard]] WriteResult EditStartupEntry(const AutorunContext& context, const AutorunRow& row, int placement,
                                           std::string_view name, std::string_view command, bool enabled) {
  AutorunPlace n = PlaceOfPlacement(placement, enabled);
  std::optional<DWORD> attributes = sys::EntryAttributes(StartupFolder(context, row.Place()) + row.caption);
  const bool kept = command == row.Command(), shortcut = IsShortcutName(row.caption);
  // A file that is itself the entry can only be renamed, moved between the folders and switched.
  if (attributes && !shortcut && (!kept || !IsStartupPlace(n)))
    return Refusal(context.messages[kFileIsTheEntryMessage], kept ? EntryField::kNone : EntryField::kCommand);
  if (!attributes || !IsStartupPlace(n)) return WriteElsewhere(context, row, placement, name, command, enabled);
  if (kept) return MoveStartupEntry(context, row, n, name, enabled, *attributes);
  return RewriteShortcut(context, row, n, name, command, enabled, *attributes);
}

}  // namespace

std::string WinIniEntryText(std::string_view command) {
  std::wstring wide = sys::Widen(command);
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetShortPathNameW(wide.c_str(), buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? sys::Narrow({buffer, n}) : std::string(command);
}

[[nodiscard]] bool CreateShortcut(std::string_view target, std::string_view linkFile, std::string_view description,
                                  std::string_view arguments, const FolderList& folders) {
  sys::ShellLink link;  // a fresh object: nothing of a shortcut read before goes into this one
  return link.Write(linkFile, ShortcutOf(target, description, arguments, folders));
}

WriteResult WriteAutorunEntry(const AutorunContext& context, int placement, std::string_view name,
                              std::string_view command, bool enabled) {
  AutorunPlace n = PlaceOfPlacement(placement, enabled);
  if (placement >= 0 && placement < 8) return WriteRegistryEntry(context, n, name, command, REG_SZ, false);
  if (placement == 8 || placement == 9) return WriteShortcutEntry(context, n, name, command, enabled);
  if (placement == 10 || placement == 11)
    return WriteWinIniEntry(context, n, command, WinIniEntryText(command), nullptr);
  WriteResult result;
  result.saved = false;
  return result;
}

WriteResult EditAutorunEntry(const AutorunContext& context, const AutorunRow& row, int placement, std::string_view name,
                             std::string_view command, bool enabled) {
  if (placement < 0 || placement >= kPlacementCount)
    return WriteAutorunEntry(context, placement, name, command, enabled);
  AutorunPlace from = row.Place(), to = PlaceOfPlacement(placement, enabled);
  if (IsStartupPlace(from)) return EditStartupEntry(context, row, placement, name, command, enabled);
  if (IsRegistryPlace(from) && IsRegistryPlace(to)) {
    // Rewritten in place or moved, the value keeps its type.
    std::optional<sys::RegistryValue> current = detail::CurrentRegistryValue(context, row);
    DWORD type = current && current->type == REG_EXPAND_SZ ? REG_EXPAND_SZ : REG_SZ;
    const bool inPlace = current && to == from && sys::SameText(name, row.SubItem(5));
    if (inPlace && command == row.Command()) return Saved(row.SubItem(5));  // nothing to write
    WriteResult result =
        WriteRegistryEntry(context, to, inPlace ? row.SubItem(5) : std::string(name), command, type, inPlace);
    if (result.saved && !inPlace) RemoveOldEntry(context, row, result);
    return result;
  }
  if (IsWinIniPlace(from) && to == from) {
    const bool kept = command == row.Command();
    return WriteWinIniEntry(context, to, command, kept ? std::string(command) : WinIniEntryText(command), &row, !kept);
  }
  return WriteElsewhere(context, row, placement, name, command, enabled);
}

}  // namespace autorun
