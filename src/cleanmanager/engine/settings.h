// The clean manager's settings: vistomel.ini ([main], [scheduler], [Preference], the check sections of
// the option lists and the sections of the user's rows) and the AutostartEntry under the Run key, as a
// plain struct with its key table. The file is read once at start; each group is written at the times the
// windows give: the scheduler group when its dialog is confirmed or destroyed, the disk and registry groups
// when the main window is destroyed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/setting_keys.h"
#include "shared/window_placement.h"
#include "sys/ini.h"
#include "sys/registry.h"

namespace cleanmanager {

inline constexpr const char* kSettingsFileName = "vistomel.ini";

// A row of an option list: one designed into the window (the file keeps its check) or the user's (the file
// keeps its text, description and check).
struct OptionRow {
  std::string text, description;
  bool checked = true;
  bool builtIn = false;
  bool operator==(const OptionRow&) const = default;
};
using OptionRows = std::vector<OptionRow>;
// The texts of the checked rows, in their order.
std::vector<std::string> CheckedTexts(const OptionRows& rows);

// [scheduler]: the settings dialog's boxes and the View menu's minimal interface.
struct SchedulerOptions {
  bool autorun = false, autosearch = false, autohide = false, autoclean = false, autoclose = false;
  bool showCancelDialog = false, minInterface = false;
  // The automatic search hides the window before the countdown could: the window starts minimized.
  bool StartsMinimized() const { return autohide && autosearch && !showCancelDialog; }
};

// The disk page's keys of [main] and its three lists.
struct DiskOptions {
  bool scanByMask = true;               // ScanDisk_mask
  bool deadShortcuts = true;            // Scan_lnk
  bool shortcutsOnlyInProfiles = true;  // ScanOnlyUserFolders
  bool zeroLength = false;              // Scan_zero
  bool skipReadOnlySystem = false;      // Skip_readonly
  int deleteType = 1;                   // DeleteType: 0 to the recycle bin, 1 deleted outright, 2 moved
  std::string movePath;                 // delete_path: where files are moved
  bool confirmRemoval = true;           // Delete_Confirm_files
  OptionRows masks, folderExceptions, fileExceptions;
};

// The registry page's lists and its two boxes.
struct RegistryOptions {
  OptionRows categories, exclusions;  // the exclusions in the order their sorted list shows them
  bool confirmFix = true;             // RegBackUp: stored crosswise to the names, as ever
  bool backUp = true;                 // RegConfirm
};

struct CleanSettings {
  CleanSettings();  // the defaults: the built-in rows with their designed checks
  SchedulerOptions scheduler;
  shared::StoredPlacement placement;  // [Preference]
  DiskOptions disk;
  RegistryOptions registry;
};

// The single keys of each group in the order they are written; the lists are sections of their own.
std::vector<shared::SettingKey> SchedulerKeys(SchedulerOptions& scheduler, shared::StoredPlacement& placement);
std::vector<shared::SettingKey> DiskKeys(DiskOptions& disk);
std::vector<shared::SettingKey> RegistryKeys(RegistryOptions& registry);

CleanSettings ReadCleanSettings(const sys::IniSource& file);
// Each group with one rewrite of the file per section; false when a write failed.
[[nodiscard]] bool WriteSchedulerSettings(sys::IniFile& file, SchedulerOptions scheduler,
                                          shared::StoredPlacement placement);
[[nodiscard]] bool WriteDiskSettings(sys::IniFile& file, DiskOptions disk);
[[nodiscard]] bool WriteRegistrySettings(sys::IniFile& file, RegistryOptions registry);

// Where the AutostartEntry is written (tests point it elsewhere).
struct AutostartPlace {
  HKEY root = HKEY_CURRENT_USER;
  std::string key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  std::string value = "Zarnik Cleaner";
};

// The Run value's data: the quoted path of the executable and the start switches.
std::string AutostartCommand(std::string_view executable, const SchedulerOptions& options);
// Writes the Run value when autorun is on and deletes it otherwise; the Win32 code when the key can be
// neither opened nor made, or the value neither written nor deleted.
[[nodiscard]] std::optional<DWORD> WriteAutostartEntry(sys::Registry& registry, const AutostartPlace& place,
                                                       std::string_view executable, const SchedulerOptions& options);

// Why a text cannot be stored as a user row's key in the settings file (it would read back as another
// text or not at all): the number of the message that says it; nullopt when it can. ignoreRow: the row
// being rewritten.
std::optional<int> UserRowKeyProblem(std::string_view text, std::string_view description, const OptionRows& rows,
                                     int ignoreRow = -1);

// The user's rows of a section appended in file order: key = text, value = description.
void ReadUserRows(const sys::IniSource& file, std::string_view section, OptionRows& rows);
// Erases the section and writes every row that is not built in; a row whose text cannot be a key is
// left out, and of two equal texts the second. False when the rows could not be written.
[[nodiscard]] bool WriteUserRows(sys::IniFile& file, std::string_view section, const OptionRows& rows);

}  // namespace cleanmanager
