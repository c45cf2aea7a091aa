/*
 * Reads the clean manager's settings from an INI source into CleanSettings and writes them back
 * group by group. Single keys go through SettingKey tables (SchedulerKeys, DiskKeys,
 * RegistryKeys), each pairing a section and key with a field's address, so reading and writing
 * share one table. Option lists mix built-in rows with user rows stored as key = text, value =
 * description. ReadCleanSettings appends the user rows after the built-ins before it reads the
 * checks, so the checks, stored by row index, cover both kinds. Writers erase a list's sections
 * before rewriting them, and they drop user rows that would not read back as the same key.
 */
#include "cleanmanager/engine/settings.h"

#include <span>

#include "cleanmanager/engine/builtin_rows.h"
#include "cleanmanager/engine/registry_exclusions.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

constexpr const char* kMain = "main";
constexpr const char* kScheduler = "scheduler";
constexpr const char* kPreference = "Preference";

using IniValues = std::vector<std::pair<std::string, std::string>>;

// Every designed row starts built in and checked; callers adjust the checks afterwards.
OptionRows BuiltIn(std::span<const BuiltInRow> designed) {
  OptionRows rows;
  for (const BuiltInRow& row : designed) rows.push_back({row.text, row.description, true, true});
  return rows;
}

// The three masks that are off until the user turns them on (compared exactly, case included).
bool MaskCheckedByDefault(std::string_view text) { return text != "*.log" && text != "*log.txt" && text != "*.1st"; }

// Whether the 8-bit file keeps the text as it is.
bool KeepsInFile(std::string_view text) { return sys::AnsiToUtf8(sys::Utf8ToAnsi(text)) == text; }

// Why a text would not read back as the same key (its message); nullopt when it would.
std::optional<int> KeyProblem(std::string_view text) {
  if (text.empty()) return 114;
  // In an INI file '=' would split the key from its value, a leading '[' reads as a section header
  // and ';' as a comment, and surrounding blanks would be trimmed on reading.
  if (text.find('=') != std::string_view::npos || text.front() == '[' || text.front() == ';' || sys::Trim(text) != text)
    return 115;
  // A text that changes on the round trip through the 8-bit code page would read back as another
  // key.
  if (!KeepsInFile(text)) return 116;
  return std::nullopt;
}

// The user rows the file can keep, in list order; of two equal texts only the first.
IniValues UserRowValues(const OptionRows& rows) {
  IniValues values;
  // Example: user rows "a.tmp", "b", "a.tmp" give two values; the third is dropped because row 0
  // matches it.
  for (size_t row = 0; row < rows.size(); ++row) {
    const OptionRow& r = rows[row];
    if (r.builtIn) continue;
    // Only the rows before this one count as duplicates: the first of two equal texts is kept.
    bool storable = !KeyProblem(r.text);
    for (size_t earlier = 0; storable && earlier < row; ++earlier)
      storable = !(!rows[earlier].builtIn && sys::SameText(rows[earlier].text, r.text));
    if (storable) values.emplace_back(r.text, r.description);
  }
  return values;
}

// Each row's check by its index ("0", "1", ...): absent keys keep the row's default.
void ReadChecks(const sys::IniSource& file, std::string_view section, OptionRows& rows) {
  // Checks follow position, so this must run after the user rows are appended, and inserting or
  // reordering rows shifts which row a stored check belongs to.
  for (size_t row = 0; row < rows.size(); ++row)
    rows[row].checked = file.ReadBool(section, std::to_string(row), rows[row].checked);
}

IniValues CheckValues(const OptionRows& rows) {
  IniValues values;
  for (size_t row = 0; row < rows.size(); ++row)
    values.emplace_back(std::to_string(row), rows[row].checked ? "1" : "0");
  return values;
}

}  // namespace

CleanSettings::CleanSettings() {
  disk.masks = BuiltIn(FileMaskRows());
  // Only the three named masks start unchecked; all other masks start checked.
  for (OptionRow& row : disk.masks) row.checked = MaskCheckedByDefault(row.text);
  disk.folderExceptions = BuiltIn(FolderExceptionRows());
  disk.fileExceptions = BuiltIn(FileExceptionRows());
  registry.categories = BuiltIn(RegistryCategoryRows());
  // The deep walk of every string value is for experienced users only.
  registry.categories.back().checked = false;
  registry.exclusions = BuiltIn(RegistryExclusionRows());
  // Sorted so each row's index matches its place in the shown list.
  SortAsListed(registry.exclusions);
}

std::vector<shared::SettingKey> SchedulerKeys(SchedulerOptions& o, shared::StoredPlacement& placement) {
  // The placement keys come first, then the scheduler keys, in the order they are written.
  std::vector<shared::SettingKey> keys = shared::PlacementKeys(kPreference, placement);
  for (shared::SettingKey key :
       std::initializer_list<shared::SettingKey>{{kScheduler, "Autorun", &o.autorun},
                                                 {kScheduler, "Autosearch", &o.autosearch},
                                                 {kScheduler, "Autohide", &o.autohide},
                                                 {kScheduler, "Autoclean", &o.autoclean},
                                                 {kScheduler, "Autoclose", &o.autoclose},
                                                 {kScheduler, "showcanceldialog", &o.showCancelDialog},
                                                 {kScheduler, "MinInterface", &o.minInterface}})
    keys.push_back(std::move(key));
  return keys;
}

std::vector<shared::SettingKey> DiskKeys(DiskOptions& d) {
  return {{kMain, "ScanDisk_mask", &d.scanByMask},
          {kMain, "Scan_lnk", &d.deadShortcuts},
          {kMain, "ScanOnlyUserFolders", &d.shortcutsOnlyInProfiles},
          {kMain, "Scan_zero", &d.zeroLength},
          {kMain, "Skip_readonly", &d.skipReadOnlySystem},
          {kMain, "DeleteType", &d.deleteType},
          {kMain, "delete_path", &d.movePath},
          {kMain, "Delete_Confirm_files", &d.confirmRemoval}};
}

std::vector<shared::SettingKey> RegistryKeys(RegistryOptions& r) {
  // Reading and writing both use this table, so the crosswise pairing stays consistent between
  // them.
  return {{kMain, "RegConfirm", &r.backUp}, {kMain, "RegBackUp", &r.confirmFix}};
}

CleanSettings ReadCleanSettings(const sys::IniSource& file) {
  CleanSettings s;
  shared::ReadSettingKeys(file, SchedulerKeys(s.scheduler, s.placement));

  DiskOptions& d = s.disk;
  shared::ReadSettingKeys(file, DiskKeys(d));
  // Any value but the first two moves the files.
  if (d.deleteType != 0 && d.deleteType != 1) d.deleteType = 2;
  ReadUserRows(file, "user_filemasks", d.masks);
  // The mask defaults are applied again after the user's masks are appended, so a user mask named
  // "*.log" also starts unchecked; the stored checks read next override these defaults.
  for (OptionRow& row : d.masks) row.checked = MaskCheckedByDefault(row.text);
  ReadChecks(file, "filemasks", d.masks);
  ReadUserRows(file, "user_exceptions_folders", d.folderExceptions);
  ReadChecks(file, "exceptions_folders", d.folderExceptions);
  ReadUserRows(file, "user_exceptions_files", d.fileExceptions);
  ReadChecks(file, "exceptions_files", d.fileExceptions);

  RegistryOptions& r = s.registry;
  shared::ReadSettingKeys(file, RegistryKeys(r));
  ReadChecks(file, "regmasks", r.categories);
  ReadUserRows(file, "reg_user_exceptions", r.exclusions);
  // The rows are sorted after the user rows join and before their checks are read, so the checks
  // land on sorted positions.
  SortAsListed(r.exclusions);
  ReadRegistryExclusionChecks(file, r.exclusions);
  return s;
}

std::vector<std::string> CheckedTexts(const OptionRows& rows) {
  std::vector<std::string> texts;
  for (const OptionRow& row : rows)
    if (row.checked) texts.push_back(row.text);
  return texts;
}

// The values are taken by copy because SchedulerKeys needs non-const references.
bool WriteSchedulerSettings(sys::IniFile& file, SchedulerOptions scheduler, shared::StoredPlacement placement) {
  return shared::WriteSettingKeys(file, SchedulerKeys(scheduler, placement));
}

// The options first, then the lists' sections written anew, in their order; each section in one rewrite
// of the file (a profile call rewrites the whole file).
bool WriteDiskSettings(sys::IniFile& file, DiskOptions d) {
  // The call stands before "&& written", so every later write is still tried after an earlier one
  // fails, and any failure makes the result false.
  bool written = shared::WriteSettingKeys(file, DiskKeys(d));
  const std::pair<const char*, IniValues> lists[] = {{"user_filemasks", UserRowValues(d.masks)},
                                                     {"filemasks", CheckValues(d.masks)},
                                                     {"user_exceptions_folders", UserRowValues(d.folderExceptions)},
                                                     {"user_exceptions_files", UserRowValues(d.fileExceptions)},
                                                     {"exceptions_folders", CheckValues(d.folderExceptions)},
                                                     {"exceptions_files", CheckValues(d.fileExceptions)}};
  std::vector<std::string> names;
  for (const auto& [name, values] : lists) names.emplace_back(name);
  // All six sections are erased first, so the key of a removed row cannot survive from the last
  // save.
  written = file.EraseSections(names) && written;
  for (const auto& [name, values] : lists) written = file.WriteStrings(name, values) && written;
  return written;
}

bool WriteRegistrySettings(sys::IniFile& file, RegistryOptions r) {
  // The same erase-then-write order as the disk lists; the single keys come last.
  bool written = file.EraseSections({"regmasks", "reg_user_exceptions", kRegistryExclusionChecks});
  written = file.WriteStrings("regmasks", CheckValues(r.categories)) && written;
  written = file.WriteStrings("reg_user_exceptions", UserRowValues(r.exclusions)) && written;
  written = file.WriteStrings(kRegistryExclusionChecks, RegistryExclusionCheckValues(r.exclusions)) && written;
  return shared::WriteSettingKeys(file, RegistryKeys(r)) && written;
}

std::string AutostartCommand(std::string_view executable, const SchedulerOptions& o) {
  // Quoted: a path with blanks must not name another program at its first blank.
  std::string command(1, '"');
  command.append(executable);
  command += '"';
  if (o.minInterface) command += " -min";
  if (o.autosearch) {
    command += " -ff";
    if (o.autohide) command += " -hide";
    if (o.autoclean) {
      command += " -fc";
      if (o.autoclose) command += " -close";
    }
  }
  return command;
}

std::optional<DWORD> WriteAutostartEntry(sys::Registry& registry, const AutostartPlace& place,
                                         std::string_view executable, const SchedulerOptions& options) {
  // The root must be set before OpenKey, whose true argument lets the key be made when it is
  // missing.
  registry.SetRoot(place.root);
  if (!registry.OpenKey(place.key, true)) return static_cast<DWORD>(registry.LastError());
  // A value already absent is no failure to delete.
  const bool done = options.autorun ? registry.WriteString(place.value, AutostartCommand(executable, options))
                                    : registry.DeleteValue(place.value) || registry.LastError() == ERROR_FILE_NOT_FOUND;
  // The error is taken before CloseKey, so it is the error of the write or the delete.
  const DWORD error = static_cast<DWORD>(registry.LastError());
  registry.CloseKey();
  if (!done) return error;
  return std::nullopt;
}

std::optional<int> UserRowKeyProblem(std::string_view text, std::string_view description, const OptionRows& rows,
                                     int ignoreRow) {
  // Unlike UserRowValues, this check compares against built-in rows too; ignoreRow -1 matches no
  // row.
  if (std::optional<int> problem = KeyProblem(text)) return problem;
  if (!KeepsInFile(description)) return 116;
  for (int row = 0, count = static_cast<int>(rows.size()); row < count; ++row)
    if (row != ignoreRow && sys::SameText(rows[row].text, text)) return 117;
  return std::nullopt;
}

void ReadUserRows(const sys::IniSource& file, std::string_view section, OptionRows& rows) {
  // Rows are appended in the file's key order with the defaults checked and not built in.
  for (std::string& key : file.ReadSection(section)) {
    std::string description = file.ReadString(section, key, "");
    rows.push_back({std::move(key), std::move(description)});
  }
}

bool WriteUserRows(sys::IniFile& file, std::string_view section, const OptionRows& rows) {
  // An absent section is nothing to erase.
  (void)file.EraseSection(section);
  return file.WriteStrings(section, UserRowValues(rows));
}

}  // namespace cleanmanager
