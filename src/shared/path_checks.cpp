#include "shared/path_checks.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "shared/expand_env_vars.h"
#include "sys/files.h"
#include "sys/shell.h"
#include "sys/text.h"
#include "ui/listview.h"

namespace shared {
namespace {

// Addresses that name a network place or the web; they are never looked up.
bool IsNetworkOrWeb(std::string_view s) {
  return sys::Contains(s, "192.168.") || s.starts_with("\\\\") || sys::Contains(s, "http://") ||
         sys::Contains(s, "www") || sys::Contains(s, "ftp://");
}

// Keeps what stands before the first occurrence of needle.
void CutAt(std::string& s, std::string_view needle) {
  size_t at = s.find(needle);
  if (at != std::string::npos) s.erase(at);
}

bool StartsWithDrive(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

// A drive's type is asked of the system at most once a second per thread: a scan judges thousands
// of paths on a few drives, and each question is a round trip to the mount manager.
bool IsFixedDrive(char letter) {
  struct Known {
    uint64_t asked = 0;
    bool fixed = false;
  };
  thread_local Known known[26];
  unsigned char lower = static_cast<unsigned char>(letter | 0x20);
  uint64_t now = GetTickCount64();
  Known* entry = lower >= 'a' && lower <= 'z' ? &known[lower - 'a'] : nullptr;
  if (entry && entry->asked && now - entry->asked < 1000) return entry->fixed;
  wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
  bool fixed = GetDriveTypeW(root) == DRIVE_FIXED;
  if (entry) *entry = {now, fixed};
  return fixed;
}

// The target as the shortcut file holds it; no path when it cannot be read.
sys::ShortcutTarget ShortcutTarget(std::string_view shortcutFile) {
  // The link object is made once per thread and reused for every shortcut.
  return sys::ThreadShellLink().ReadTarget(shortcutFile).value_or(sys::ShortcutTarget());
}

// A quoted path that exists on a fixed drive, for "c:\my, app\x.exe" whose cuts would fall inside
// the quotes. Empty when the text at the drive letter is not quoted or names no such file.
std::string QuotedFile(std::string_view s, size_t drive) {
  if (drive == 0 || s[drive - 1] != '"') return {};
  size_t close = s.find('"', drive);
  if (close == std::string_view::npos) return {};
  std::string quoted(s.substr(drive, close - drive));
  if (!IsFixedDrive(quoted[0]) || !sys::FileExists(quoted)) return {};
  return quoted;
}

// Where the command-file rules cut a text: before each of these.
constexpr std::string_view kCutTexts[] = {"\"", "[", ";", "|", ",", " /", "/", " %"};

// A program's name ends before these: what follows the blank are its arguments.
constexpr std::string_view kProgramEnds[] = {".exe ", ".com ", ".bat ", ".cmd "};

// From the drive letter on: a leading quote or program name in front of the path goes.
void DropBeforeDrive(std::string& s) {
  size_t colon = s.find(":\\");
  if (colon != std::string::npos && colon > 1) s.erase(0, colon - 1);
}

void TrimTrailingBlanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// A reading names a file: a path as it is, a bare name where ExtractCommandFile looks for one.
std::string ExistingFileOf(const std::string& reading, const SystemFolders& folders) {
  if (StartsWithDrive(reading)) return IsFixedDrive(reading[0]) && sys::FileExists(reading) ? reading : std::string();
  if (sys::Contains(reading, "\\") || sys::Contains(reading, ":")) return {};
  for (const std::string& candidate :
       {folders.system + "\\" + reading, folders.windows + "\\" + reading, folders.windows + "\\" + reading + ".exe",
        folders.system + "\\" + reading + ".exe"})
    if (sys::FileExists(candidate)) return candidate;
  return {};
}

}  // namespace

SystemFolders QuerySystemFolders() {
  SystemFolders folders;
  wchar_t buffer[MAX_PATH + 1];
  UINT n = GetSystemDirectoryW(buffer, MAX_PATH + 1);
  if (n > 0 && n <= MAX_PATH) folders.system = sys::ExcludeTrailingBackslash(sys::Narrow({buffer, n}));
  n = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  if (n > 0 && n <= MAX_PATH) folders.windows = sys::ExcludeTrailingBackslash(sys::Narrow({buffer, n}));
  return folders;
}

ResolvedShortcut ReadShortcut(std::string_view shortcutFile) {
  sys::ShortcutTarget read = ShortcutTarget(shortcutFile);
  ResolvedShortcut shortcut;
  shortcut.target = ExpandEnvVars(sys::LowerCase(read.path));
  shortcut.known = read.Known();
  if (!read.storedPath.empty()) shortcut.otherTarget = ExpandEnvVars(sys::LowerCase(read.storedPath));
  return shortcut;
}

bool ResolvedShortcut::TargetFound() const {
  if (target.empty()) return false;
  if (!known) return true;
  for (const std::string* path : {&target, &otherTarget})
    if (!path->empty() && (sys::FileExists(*path) || sys::DirectoryExists(*path))) return true;
  return false;
}

std::string ResolveShortcut(std::string_view shortcutFile) { return ReadShortcut(shortcutFile).target; }

bool ShortcutTargetExists(std::string_view shortcutFile, const SystemFolders& folders) {
  sys::ShortcutTarget read = ShortcutTarget(shortcutFile);
  if (!read.Known()) return true;
  auto fine = [&](const std::string& target) {
    if (target.empty() || IsNetworkOrWeb(target)) return true;
    if (sys::ExtractFileExt(target).empty()) {
      // Taken for a folder.
      if (!StartsWithDrive(target) || !IsFixedDrive(target[0])) return false;
      return sys::DirectoryExists(target);
    }
    std::string file;
    // A folder whose name holds a dot is present too.
    return CommandFileExists(target, folders, file) || sys::DirectoryExists(target);
  };
  return fine(read.path) || (!read.storedPath.empty() && fine(read.storedPath));
}

std::string ExtractCommandFile(std::string_view command, const SystemFolders& folders, CommandFileRules rules) {
  const bool autorun = rules == CommandFileRules::kAutorun;
  const std::string notJudged = autorun ? std::string() : std::string(kNotJudged);
  std::string s = ExpandEnvVars(sys::LowerCase(command));
  if (IsNetworkOrWeb(s)) return notJudged;

  // From the drive letter on: a leading quote or program name in front of the path goes.
  size_t colon = s.find(":\\");
  if (colon != std::string::npos && colon > 1) {
    std::string quoted = QuotedFile(s, colon - 1);
    if (!quoted.empty()) return quoted;
    DropBeforeDrive(s);
  }
  CutAt(s, "\"");
  if (autorun) CutAt(s, "'");
  for (std::string_view cut : kCutTexts) CutAt(s, cut);  // the quote, the first of them, is gone already
  size_t exe = s.find(".exe ");
  if (exe != std::string::npos) s.erase(exe + 4);
  size_t apostrophe = s.find('\'');
  if (!autorun && apostrophe != std::string::npos && apostrophe + 1 == s.size()) s.pop_back();
  if (s == " ") s.clear();
  if (StartsWithDrive(s) && !IsFixedDrive(s[0])) s.clear();

  if (s.empty() || s == " " || s == "%1") return notJudged;
  if (sys::Contains(s, "rundll")) {
    colon = s.find(":\\");
    if (colon == std::string::npos) return autorun ? s : notJudged;
    return s.substr(colon == 0 ? 0 : colon - 1);
  }
  if (sys::Contains(s, "\\")) return s;

  // A bare file name: looked up in the system and Windows folders.
  for (const std::string& candidate : {folders.system + "\\" + s, folders.windows + "\\" + s,
                                       folders.windows + "\\" + s + ".exe", folders.system + "\\" + s + ".exe"})
    if (sys::FileExists(candidate)) return candidate;
  return s;
}

std::vector<std::string> CommandReadings(std::string_view command) {
  std::vector<std::string> readings;
  auto add = [&](std::string reading) {
    TrimTrailingBlanks(reading);
    if (!reading.empty() && reading.back() == '\'') reading.pop_back();
    if (reading.empty() || std::find(readings.begin(), readings.end(), reading) != readings.end()) return;
    readings.push_back(std::move(reading));
  };
  std::string s = ExpandEnvVars(sys::LowerCase(command));
  std::string slashes = s;
  std::replace(slashes.begin(), slashes.end(), '/', '\\');
  for (std::string text : {s, slashes}) {
    DropBeforeDrive(text);
    add(text);
    // A type library's file with its resource number after it: "c:\x\lib.dll\2".
    size_t last = text.find_last_of('\\');
    if (last != std::string::npos && last + 1 < text.size() &&
        text.find_first_not_of("0123456789", last + 1) == std::string::npos)
      add(text.substr(0, last));
    for (size_t at = 0; at < text.size(); ++at) {
      for (std::string_view cut : kCutTexts)
        if (text.compare(at, cut.size(), cut) == 0) add(text.substr(0, at));
      for (std::string_view program : kProgramEnds)
        if (text.compare(at, program.size(), program) == 0) add(text.substr(0, at + program.size() - 1));
    }
  }
  return readings;
}

bool CommandFileExists(std::string_view command, const SystemFolders& folders, std::string& fileName) {
  std::string file = ExtractCommandFile(command, folders);
  if (file == kNotJudged) {
    fileName.clear();
    return true;
  }
  fileName = file;
  if (sys::FileExists(file)) return true;
  // Broken only when no other reading names a file either.
  for (const std::string& reading : CommandReadings(command)) {
    std::string existing = ExistingFileOf(reading, folders);
    if (existing.empty()) continue;
    fileName = existing;
    return true;
  }
  return false;
}

bool FilePathExists(std::string_view path, std::string& fileName) {
  std::string expanded = ExpandEnvVars(path);
  std::string lower = sys::LowerCase(expanded);
  if (lower.empty() || IsNetworkOrWeb(lower) || (StartsWithDrive(lower) && !IsFixedDrive(lower[0]))) {
    fileName.clear();
    return true;
  }
  fileName = ExpandEnvVars(sys::LowerCase(path));
  return sys::FileExists(path) || sys::FileExists(expanded);
}

bool IsFixedDriveFolder(std::string_view path) {
  return StartsWithDrive(path) && IsFixedDrive(path[0]) && sys::DirectoryExists(path);
}

std::vector<std::string> CheckedExclusions(const ui::ListView& list) {
  std::vector<std::string> texts;
  for (int row = 0, count = list.Count(); row < count; ++row) {
    if (!list.Checked(row)) continue;
    std::string text = sys::LowerCase(list.ItemText(row));
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

bool IsNotExcluded(std::string_view path, const std::vector<std::string>& exclusions) {
  if (exclusions.empty()) return true;
  std::string lower = sys::LowerCase(path);
  for (const std::string& text : exclusions)
    if (sys::Contains(lower, text)) return false;
  return true;
}

bool IsNotExcluded(std::string_view path, const ui::ListView& list) {
  return IsNotExcluded(path, CheckedExclusions(list));
}

bool IsUnderProfilesRoot(std::string_view path, std::string_view profilesRoot) {
  return sys::Contains(sys::UpperCase(path), sys::UpperCase(profilesRoot));
}

}  // namespace shared
