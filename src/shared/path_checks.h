// Whether something still points at an existing file: special folders, shortcut targets, the file
// a command line names, and path tests against exclusion lists and the user-profiles root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {
class ListView;
}

namespace shared {

// What ExtractCommandFile gives for a command that cannot or need not be checked (network, web,
// removable or CD drives, placeholders); callers treat it as fine.
inline constexpr std::string_view kNotJudged = "***";

// The folders a bare file name is looked up in, each without a trailing backslash.
struct SystemFolders {
  std::string system;
  std::string windows;
};
// The system's own System and Windows folders.
SystemFolders QuerySystemFolders();

// A shortcut file's target, its texts lower-cased with environment variables expanded.
struct ResolvedShortcut {
  // The target's path; empty when the file cannot be loaded or has no file-system target.
  std::string target;
  // A second path the file gives for it (its stored link information, where that differs).
  std::string otherTarget;
  // False when every reading lost characters of the path ('?' in their place): the target is not
  // known and is not judged; target then shows what was read.
  bool known = true;
  // Whether the target is an existing file or folder, or is not known (so not judged); false without
  // a target.
  bool TargetFound() const;
};
ResolvedShortcut ReadShortcut(std::string_view shortcutFile);

// The target of a shortcut file (.lnk), lower-cased, environment variables expanded; empty when the
// file cannot be loaded or has no file-system target.
std::string ResolveShortcut(std::string_view shortcutFile);

// True when the shortcut's target exists (as a file or a folder) or cannot be judged; an unreadable
// shortcut has no target and counts as fine, and so does one whose target is not known.
bool ShortcutTargetExists(std::string_view shortcutFile, const SystemFolders& folders);

// The two forms of the command-file rules. The autorun manager's form gives the empty text where the
// other gives kNotJudged, also cuts at an apostrophe, keeps a trailing one, and gives a "rundll"
// command without a drive as it stands.
enum class CommandFileRules { kPathChecks, kAutorun };

// The file a command line starts or names, as well as it can be told, or kNotJudged.
std::string ExtractCommandFile(std::string_view command, const SystemFolders& folders,
                               CommandFileRules rules = CommandFileRules::kPathChecks);

// The readings of a command that may name its file, lower-cased with environment variables
// expanded: the text from its drive letter on as it stands, and the text before each place where
// ExtractCommandFile's rules cut it (and up to each ".exe", ".com", ".bat" or ".cmd" before a
// blank), and the text before a type library's resource number ("lib.dll\2"); each also with "/"
// read as "\". Trailing blanks and a trailing apostrophe dropped; no reading twice.
std::vector<std::string> CommandReadings(std::string_view command);

// True when the command's file exists or the command is not judged: broken only when neither the
// extracted path nor any of the command's readings names an existing file. fileName gets the
// existing file a reading named, else the extracted path, or the empty text when not judged.
bool CommandFileExists(std::string_view command, const SystemFolders& folders, std::string& fileName);

// True when a path taken as it stands, never cut (environment variables expanded), names an existing
// file, or is not judged (network and web places, drives that are not fixed). fileName gets the
// path lower-cased with variables expanded, as ExtractCommandFile tells a file, or the empty text
// when it is not judged.
bool FilePathExists(std::string_view path, std::string& fileName);

// True when the path names an existing folder on a fixed drive.
bool IsFixedDriveFolder(std::string_view path);

// The lower-cased texts of the checked rows of an exclusion list; empty texts left out.
std::vector<std::string> CheckedExclusions(const ui::ListView& list);
// False when any of the lower-cased exclusion texts occurs in the path (ignoring case).
bool IsNotExcluded(std::string_view path, const std::vector<std::string>& exclusions);
bool IsNotExcluded(std::string_view path, const ui::ListView& list);

// True when profilesRoot occurs in the path, ignoring case; an empty root matches nothing.
bool IsUnderProfilesRoot(std::string_view path, std::string_view profilesRoot);

}  // namespace shared
