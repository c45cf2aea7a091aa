// The 22 places from which Windows starts programs: reading each into rows, and deleting, disabling,
// enabling and creating entries. An entry is disabled by moving it to a sibling place Windows does not
// read (a key or win.ini key with "-" appended) or, in a Startup folder, by the hidden attribute alone.
//
// Rows are plain data laid out as the autorun list shows them (caption, sub-items, state image); the
// window copies them into its list and hands the selected one back to the operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "autorunmanager/command_file.h"
#include "shared/language.h"

namespace sys {
class IniFile;
class Registry;
}  // namespace sys

namespace autorun {

// 0 to 7 HKLM Run, RunServices, RunOnce, RunServicesOnce and their "-" siblings; 8 to 15 the same
// under HKCU; 16 and 17 the user's and all users' Startup folder; 18 to 21 win.ini Load, Load-,
// Run, Run-.
using AutorunPlace = int;
inline constexpr AutorunPlace kPlaceCount = 22;
inline constexpr AutorunPlace kUserStartupPlace = 16;
inline constexpr AutorunPlace kCommonStartupPlace = 17;
inline constexpr AutorunPlace kWinIniLoadPlace = 18;
inline constexpr AutorunPlace kWinIniRunPlace = 20;

inline bool IsRegistryPlace(AutorunPlace n) { return n >= 0 && n < 16; }
inline bool IsStartupPlace(AutorunPlace n) { return n == 16 || n == 17; }
inline bool IsWinIniPlace(AutorunPlace n) { return n >= 18 && n <= 21; }
// Places that hold disabled entries (a Startup folder holds both kinds).
bool IsDisabledPlace(AutorunPlace n);

// "Registry - All users, Run", "StartUp folder - Current user", "win.ini - [Windows],Load-", ...
std::string PlacementText(AutorunPlace n);
// HKEY_LOCAL_MACHINE for 0 to 7, HKEY_CURRENT_USER for 8 to 15.
std::string RegistryRootName(AutorunPlace n);
// "\SOFTWARE\Microsoft\Windows\CurrentVersion\Run-" and the like, for 0 to 15.
std::string RegistryKeyPath(AutorunPlace n);
// "Load", "Load-", "Run" or "Run-", for 18 to 21.
std::string WinIniKeyWord(AutorunPlace n);

// The twelve placements of the properties dialog (0 to 3 HKLM kinds, 4 to 7 HKCU kinds, 8 and 9 the
// Startup folders, 10 win.ini Load, 11 win.ini Run), each with an enabled or disabled place.
inline constexpr int kPlacementCount = 12;
AutorunPlace PlaceOfPlacement(int placement, bool enabled);
int PlacementOfPlace(AutorunPlace n);  // a place outside 0 to 21 counts as 0

// One row of the autorun list. Sub-items by kind:
//   registry (0 to 15): command, running mark, placement text, root name, key path, value name, n
//   Startup folder (16, 17): command, running mark, placement text, file path, n
//   win.ini (18 to 21): command, running mark, placement text, key word, n
// The last sub-item always holds n in decimal; a text that is no number counts as 0.
struct AutorunRow {
  std::string caption;
  std::vector<std::string> subItems;
  int stateImage = 0;    // 0 enabled, 1 disabled
  std::string iconFile;  // the file whose icon the row shows (AddFileIcon)

  AutorunPlace Place() const;
  const std::string& Command() const;
  const std::string& SubItem(size_t i) const;
};

// What the places are read from and written to: the program's registry object (its root is set by
// every operation), the win.ini object, the folder list and the message texts (5 "Running" and those
// of the refusals).
struct AutorunContext {
  sys::Registry& registry;
  sys::IniFile& winIni;
  const FolderList& folders;
  const shared::MessageTable& messages;
};

// A Startup-folder entry is disabled when it is hidden. Read-only, system and archive are the user's:
// they do not count, and enabling or disabling changes the hidden bit alone.
bool IsDisabledStartupEntry(unsigned long attributes);

// The commands of a win.ini Load or Run value: the pieces between the commas that stand outside double
// quotes, each as written, empty ones left out.
std::vector<std::string> WinIniCommands(std::string_view value);
// The value that lists these commands, one comma between two.
std::string WinIniValue(const std::vector<std::string>& commands);

// Rows of every place in place order: a key's values in the registry's order, a folder's files in the
// listing's order, a win.ini value's commands from left to right.
std::vector<AutorunRow> LoadAutorunRows(const AutorunContext& context);
// Rows of one place, appended. The process list judges the running marks.
void ReadRunKey(const AutorunContext& context, AutorunPlace n, const std::vector<std::string>& processes,
                std::vector<AutorunRow>& rows);
void ScanStartupFolder(const AutorunContext& context, std::string_view folder, AutorunPlace n,
                       const std::vector<std::string>& processes, std::vector<AutorunRow>& rows);
void ReadWinIniKey(const AutorunContext& context, std::string_view section, std::string_view key, AutorunPlace n,
                   const std::vector<std::string>& processes, std::vector<AutorunRow>& rows);

// What an operation on a row's entry came to. Each operation first looks again at what the place holds
// and acts only on the entry as the row shows it.
enum class EntryOutcome {
  kDone,
  kDoneMovingAnother,  // done, and another entry of the sibling place took a free name to make room
  kGone,               // the place no longer holds the entry as the row shows it: nothing was done
  kFailed,             // the system refused; nothing was lost
};
struct EntryResult {
  EntryOutcome outcome = EntryOutcome::kDone;
  std::string message;  // for a refused registry write: the value and the system's error
  bool Done() const { return outcome == EntryOutcome::kDone || outcome == EntryOutcome::kDoneMovingAnother; }
  // Whether other rows than the acted-on one may no longer show what the places hold.
  bool RowsStale() const { return outcome == EntryOutcome::kDoneMovingAnother || outcome == EntryOutcome::kGone; }
};

// Removes the row's entry from its place (the caller has asked the confirmation).
[[nodiscard]] EntryResult DeleteAutorunEntry(const AutorunContext& context, const AutorunRow& row);
// Moves the entry to its sibling place as it is (a registry value with its type and data, a Startup
// entry by its hidden bit alone) and updates the row; a value of the same name in the sibling key takes
// a free name first. The row is left as it was unless it is done.
[[nodiscard]] EntryResult ToggleAutorunEntry(const AutorunContext& context, AutorunRow& row);

// What WriteAutorunEntry refused, so the dialog shows the message and focuses the box.
enum class EntryField { kNone, kName, kCommand };
struct WriteResult {
  bool saved = true;    // false: SaveFailed
  std::string message;  // to show when not empty
  EntryField focus = EntryField::kNone;
  int selectStart = -1;      // in the command box: the first blank, one character long
  std::string shortcutName;  // for the Startup placements: the name the name box takes
  std::string caption;       // when saved: the caption of the new entry's row
};
// Creates an entry at a placement (0 to 11). A name (a win.ini command) that its place holds already is
// refused and nothing is written. A registry place that cannot be opened or written is reported as not
// saved with the system's error text, so an edit can keep the old entry.
[[nodiscard]] WriteResult WriteAutorunEntry(const AutorunContext& context, int placement, std::string_view name,
                                            std::string_view command, bool enabled);

// The properties dialog's Save of an edited row; command is as the user typed it (the row's own when the
// box was not changed). The new entry is written before the old one goes, and a refusal leaves the old
// one as it was. Rewritten in its place, a registry value keeps its type and a win.ini command its
// position; another entry's name is refused. A Startup-folder entry whose command is kept is renamed,
// moved and given its state as it is; a shortcut whose command changes is written anew keeping its
// other settings and attributes; a file that is itself the entry keeps its command and stays a
// Startup-folder entry.
[[nodiscard]] WriteResult EditAutorunEntry(const AutorunContext& context, const AutorunRow& row, int placement,
                                           std::string_view name, std::string_view command, bool enabled);

// Writes a shortcut file that starts the target command line: its program (a quoted one, else the
// command file at the start of the line, else the text up to the first blank) as the path, the rest
// before the given arguments, and the folder of the command file as the working folder.
[[nodiscard]] bool CreateShortcut(std::string_view target, std::string_view linkFile, std::string_view description,
                                  std::string_view arguments, const FolderList& folders);

// The text a win.ini entry is written as: the short (8.3) form of the command when the system gives
// one, else the command as typed.
std::string WinIniEntryText(std::string_view command);

}  // namespace autorun
