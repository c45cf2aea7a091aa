/*
 * Keeps the undo records: an index INI file with one numbered section per record, each naming an
 * undo file in the undo folder, plus an in-memory list of sections, newest first. RecordRegistry,
 * RecordIni and RecordProgram each make an undo file or name one, then AddRecord writes the
 * section and bumps [main] count. UndoSection restores from a record's file, runs the plug-in's
 * execute section and drops the record. Load, Limit and Clear keep the index and folder in step,
 * and every change and failure goes to the UndoUser.
 */
#include "tweakmanager/undo/undo_history.h"

#include <windows.h>

#include <algorithm>

#include "shared/log_file.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/execute_section.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/undo/plugin_snapshot.h"

namespace tweakmanager {
namespace {

// The [main] section's count key holds the number of the next record.
constexpr const char* kMainSection = "main";
constexpr const char* kCount = "count";

void DeleteUndoFile(const std::string& file) {
  // An undo file already gone is fine.
  if (!file.empty()) (void)sys::ForceDeleteFile(file);
}

// The full path with "." and ".." resolved; empty when the name is no usable path.
std::string FullPath(const std::string& path) {
  if (path.empty()) return {};
  std::wstring wide = sys::Widen(path);
  // The first call returns the buffer size with the terminating null; the second returns the
  // length without it. For "C:\a" that is 5 and then 4.
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (!n) return {};
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  // A length as large as the buffer means the buffer was too small for the second call.
  if (!n || n >= full.size()) return {};
  full.resize(n);
  return sys::Narrow(full);
}

// A record number: decimal digits only.
bool IsRecordNumber(const std::string& text) {
  // Up to nine digits: "12" is one, "first_undo_list" or "" is not.
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool WritePluginSnapshot(const std::string& file, const PluginFile& plugin, bool allUsersMode, bool allUsersOnly,
                         bool newFile, const UndoLog& log, std::string* error) {
  if (log) log("Writing undo to file: " + file);
  std::string unwritable;
  DWORD result = shared::WriteRegSnapshot(file, RegSnapshotHeader(), SnapshotItems(plugin, allUsersMode, allUsersOnly),
                                          newFile ? shared::SnapshotTarget::kNewFile : shared::SnapshotTarget::kAppend,
                                          &unwritable);
  if (result == ERROR_SUCCESS) return true;
  // The text from the snapshot writer about what it could not write comes before the text of the
  // error code.
  if (error) *error = file + ": " + (unwritable.empty() ? sys::ErrorText(result) : unwritable);
  return false;
}

std::string UndoTimeStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return shared::TimeStampText(now);
}

std::string UndoItemCaption(const sys::IniSource& index, const std::string& section) {
  return index.ReadString(section, "type", "") + " - " + index.ReadString(section, "name", "") + " - " +
         index.ReadString(section, "timeanddate", "");
}

// osCode_ is held by reference, so the string passed must outlive the history, and its current
// value is used at each undo.
UndoHistory::UndoHistory(sys::IniFile& index, std::string undoFolder, UndoUser& user, PluginPlaces places,
                         const std::string& osCode)
    : index_(index), undoFolder_(std::move(undoFolder)), user_(user), places_(places), osCode_(osCode) {}

// Case-insensitive: "Main" and "FIRST_UNDO_LIST" are no records either.
bool UndoHistory::IsRecordSection(const std::string& section) const {
  std::string lower = sys::LowerCase(section);
  return lower != "main" && lower != "first_undo_list";
}

bool UndoHistory::IsOwnUndoFile(const std::string& file) const {
  std::string full = FullPath(file), folder = FullPath(undoFolder_);
  if (full.empty() || folder.empty()) return false;
  // The resolved parent folder must equal the undo folder. With undoFolder "C:\U", the name
  // "C:\U\..\x.reg" resolves to "C:\x.reg", whose parent "C:" fails.
  size_t slash = full.find_last_of('\\');
  return slash != std::string::npos && sys::SameText(full.substr(0, slash), folder) &&
         !sys::SameText(full, FullPath(index_.FileName()));
}

std::string UndoHistory::OwnUndoFile(const std::string& section, const sys::IniSource* source) {
  // Load passes its one-time reader; other callers read the live index.
  std::string file = (source ? *source : index_).ReadString(section, "undofile", "");
  if (file.empty() || IsOwnUndoFile(file)) return file;
  if (log) log("Undo record [" + section + "] names a file outside the undo folder and is dropped: " + file);
  return {};
}

std::string UndoHistory::NextRecordNumber() const {
  std::string count = index_.ReadString(kMainSection, kCount, "0");
  // Normalises a count such as "007" to "7".
  if (IsRecordNumber(count)) return sys::IntToStr(sys::StrToInt64Def(count, 0));
  // A count that is no number: the number after the highest record, so no record is overwritten.
  int64_t next = 0;
  for (const std::string& section : index_.ReadSections())
    if (IsRecordNumber(section)) next = std::max(next, sys::StrToInt64Def(section, 0) + 1);
  return sys::IntToStr(next);
}

void UndoHistory::EraseRecordSection(const std::string& section) {
  // A section named twice (an index edited by hand) is erased as often as it occurs. A section left behind
  // names an undo file its caller deletes, so Load drops it.
  (void)index_.EraseSections({section});
}

void UndoHistory::Load() {
  sections_.clear();
  std::vector<std::string> stale;
  // The record sections come from this one reader, not from the live index.
  const sys::IniReader index(index_.FileName());  // read once: thousands of records cost seconds otherwise
  for (const std::string& section : index.ReadSections()) {
    if (!IsRecordSection(section)) continue;
    // Inserting each at the front reverses the index's order, so the section written last lists
    // first.
    if (sys::FileExists(OwnUndoFile(section, &index)))
      sections_.insert(sections_.begin(), section);
    else
      stale.push_back(section);
  }
  // Not listed either way; what stays is erased again at the next load.
  (void)index_.EraseSections(stale);
  // The user is told once, after the erase, whatever the outcome.
  user_.RecordsChanged(*this);
}

bool UndoHistory::RecordRegistry(const PluginFile& plugin, bool allUsersMode, const std::string& timeStamp) {
  std::string n = NextRecordNumber();
  // The record number names the file, for example record "4" writes "4.reg" in the undo folder.
  std::string file = undoFolder_ + "\\" + n + ".reg";
  std::string error;
  if (!WritePluginSnapshot(file, plugin, allUsersMode, false, true, log, &error)) {
    user_.Failed(UndoFailure::kRecordNotWritten, error);
    return false;
  }
  // If the index cannot take the record, the snapshot just written is deleted, so no orphan file
  // stays.
  if (!AddRecord(n, "Registry", file, plugin, timeStamp)) {
    DeleteUndoFile(file);
    return false;
  }
  return true;
}

bool UndoHistory::RecordIni(const PluginFile& plugin, const std::string& timeStamp) {
  // Takes [main] count as it stands, through no number check.
  std::string n = index_.ReadString(kMainSection, kCount, "0");
  std::string file = undoFolder_ + "\\" + n + ".ini";
  std::string target;
  if (!CopyIniForUndo(file, plugin, places_, target, log)) {
    // No copy, no record: undoing it could not restore anything.
    if (sys::FileExists(target))
      user_.Failed(UndoFailure::kCopyNotWritten, file + ": " + sys::ErrorText(GetLastError()));
    return false;
  }
  if (!AddRecord(n, "Ini", file, plugin, timeStamp)) {
    DeleteUndoFile(file);
    return false;
  }
  return true;
}

std::string UndoHistory::RecordProgram(const PluginFile& plugin, const std::string& timeStamp) {
  std::string n = index_.ReadString(kMainSection, kCount, "0");
  std::string file = undoFolder_ + "\\" + n + ".reg";
  // Only the index entry is made here; the returned file is left for the plug-in's program to
  // write.
  return AddRecord(n, "registry", file, plugin, timeStamp) ? file : std::string();
}

bool UndoHistory::AddRecord(const std::string& n, const std::string& type, const std::string& file,
                            const PluginFile& plugin, const std::string& timeStamp) {
  // A stale section of the same number (an index edited by hand) must not mix with the new record.
  EraseRecordSection(n);
  const std::pair<const char*, std::string> fields[] = {
      {"Type", type},
      {"Name", plugin.Ini().ReadString(plugin.LanguageName(), "name", "")},
      {"TimeAndDate", timeStamp},
      {"UndoFile", file},
      {"PluginFile", plugin.FileName()}};
  // Count goes first, to n + 1 ("4" gives "5"); the && stops the field writes after the first
  // failure.
  bool written = index_.WriteString(kMainSection, kCount, sys::IntToStr(sys::StrToInt64Def(n, 0) + 1));
  for (const auto& [key, value] : fields) written = written && index_.WriteString(n, key, value);
  if (!written) {
    // Half a record would list an undo that restores nothing.
    std::string reason = index_.FileName() + ": " + sys::ErrorText(GetLastError());
    // The count already written stays advanced, so the next record takes a fresh number.
    EraseRecordSection(n);
    user_.Failed(UndoFailure::kRecordNotWritten, reason);
    return false;
  }
  // Any listing of the same number is removed first, so the record appears once, at the front.
  sections_.erase(std::remove(sections_.begin(), sections_.end(), n), sections_.end());
  sections_.insert(sections_.begin(), n);
  user_.RecordsChanged(*this);
  return true;
}

void UndoHistory::RemoveRecord(const std::string& section) {
  EraseRecordSection(section);
  sections_.erase(std::remove(sections_.begin(), sections_.end(), section), sections_.end());
}

void UndoHistory::Limit(bool limited, int limitCount) {
  // Drops one record per call, the oldest at the back of the list.
  if (!limited || static_cast<int>(sections_.size()) <= limitCount || sections_.empty()) return;
  std::string oldest = sections_.back();
  // The file name is read before RemoveRecord erases the section that holds it.
  std::string file = OwnUndoFile(oldest);
  RemoveRecord(oldest);
  DeleteUndoFile(file);
  user_.RecordsChanged(*this);
}

bool UndoHistory::UndoSection(const std::string& section) {
  std::string named = index_.ReadString(section, "undofile", "");
  std::string file = OwnUndoFile(section);
  // They differ only when OwnUndoFile dropped a name outside the undo folder; an empty name passes
  // this check.
  if (file != named) {
    user_.Failed(UndoFailure::kRecordDropped, named);
    RemoveRecord(section);
    user_.RecordsChanged(*this);
    return false;
  }
  // Lowered because records are written as "Registry", "Ini" or "registry".
  std::string type = sys::LowerCase(index_.ReadString(section, "type", ""));
  sys::IniReader pluginIni(index_.ReadString(section, "pluginfile", ""));

  if (type == "registry" && sys::FileExists(file)) {
    // Runs the editor command with the quoted file in a hidden window and waits for it to finish.
    if (!sys::CurrentLauncher().StartAndWait(editorCommand + "\"" + file + "\"", SW_HIDE)) {
      user_.Failed(UndoFailure::kEditorNotStarted, file);
      return false;
    }
  } else if (type == "ini" && sys::FileExists(file)) {
    std::string target = IniTargetPath(pluginIni.ReadString("main", "inifilename", ""), places_);
    PluginFile restored(pluginIni, "english", osCode_);
    // The target is found the same way the copy was made; an empty target or a failed copy keeps
    // record and file.
    if (target.empty() || !CopyOverKeepingAttributes(file, target, &restored)) {
      user_.Failed(UndoFailure::kIniNotRestored, file);
      return false;
    }
    std::wstring wide = sys::Widen(file);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // Clears the read-only attribute the copy may carry before it is deleted below.
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  // Reached also when the type is neither or the file is missing: the record is still dropped and
  // the execute section still runs.
  DeleteUndoFile(file);
  PluginFile plugin(pluginIni, "english", osCode_);
  RunExecuteSection(plugin);
  RemoveRecord(section);
  user_.RecordsChanged(*this);
  user_.Restored();
  return true;
}

bool UndoHistory::UndoLast() {
  if (sections_.empty()) return false;
  std::string newest = sections_.front();
  return UndoSection(newest);
}

void UndoHistory::Clear() {
  if (!user_.ConfirmClear()) return;
  std::vector<std::string> records;
  // Reads the live index, so records not loaded into the list are removed as well.
  for (const std::string& section : index_.ReadSections()) {
    if (!IsRecordSection(section)) continue;
    DeleteUndoFile(OwnUndoFile(section));
    records.push_back(section);
  }
  // Their files are gone, so a section left behind is dropped at the next load; a count left behind only
  // numbers the next record.
  (void)index_.EraseSections(records);
  (void)index_.DeleteKey(kMainSection, kCount);
  // The list is emptied whatever the erase returned.
  sections_.clear();
  user_.RecordsChanged(*this);
}

}  // namespace tweakmanager
