// Undo records: the index file (telquara_undo.ini) with one section per record and the undo files beside
// it, newest record first. The history tells its user (the main window) what changed and what failed
// through UndoUser; it shows nothing itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sys/ini.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/plugin_paths.h"

namespace tweakmanager {

using UndoLog = std::function<void(const std::string&)>;

// Writes the plug-in's registry places (of the given mode) to a REGEDIT4 file, logging
// "Writing undo to file: " + file when log is set. An undo record starts a new file; exports and the
// first-run snapshot append. On failure returns false with the reason in error.
[[nodiscard]] bool WritePluginSnapshot(const std::string& file, const PluginFile& plugin, bool allUsersMode,
                                       bool allUsersOnly, bool newFile, const UndoLog& log,
                                       std::string* error = nullptr);

// The time stamp of a record made now.
std::string UndoTimeStamp();

// The caption of a history item: type - name - time and date.
std::string UndoItemCaption(const sys::IniSource& index, const std::string& section);

class UndoHistory;

// What went wrong with a record; the detail names the file (and the reason where there is one).
enum class UndoFailure {
  kRecordNotWritten,  // a registry record could not be written: the change is not applied
  kCopyNotWritten,    // the copy of an ini plug-in's file could not be written
  kRecordDropped,     // the record names a file outside the undo folder
  kEditorNotStarted,  // the registry editor could not be started: record and file are kept
  kIniNotRestored,    // the INI file could not be restored: record and file are kept
};

// The history's user: it shows the records, asks before they are cleared and tells of failures.
class UndoUser {
 public:
  virtual ~UndoUser() = default;
  // The records listed changed (history.Sections(), newest first; none listed when there are none).
  virtual void RecordsChanged(UndoHistory& history) = 0;
  // An undo restored values: what shows them is to read them again.
  virtual void Restored() = 0;
  // Whether every record is to go.
  virtual bool ConfirmClear() = 0;
  virtual void Failed(UndoFailure failure, const std::string& detail) = 0;
};

class UndoHistory {
 public:
  // index: the open undo index; undoFolder without a trailing backslash. Plug-ins of undone records are
  // read for osCode, and their INI files found through places; both are the program's, read when used.
  UndoHistory(sys::IniFile& index, std::string undoFolder, UndoUser& user, PluginPlaces places,
              const std::string& osCode);
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // The writing log; empty when writing is not logged.
  UndoLog log;
  // The registry editor command for an undo file (tests name the editor by path).
  std::string editorCommand = "regedit /s ";

  // Builds the history from the index; records whose undo file is gone, or lies outside the undo folder,
  // are erased in one write.
  void Load();
  // Records the current registry state of a registry plug-in as the next record (count) before it is
  // applied. False, after telling the user, when the undo file could not be written or could not restore
  // every place exactly (no record then, and the plug-in is not applied).
  [[nodiscard]] bool RecordRegistry(const PluginFile& plugin, bool allUsersMode, const std::string& timeStamp);
  // Records a copy of an ini plug-in's target file. False when there was nothing to copy or the copy
  // failed (no record then; a failed copy of an existing file is told).
  [[nodiscard]] bool RecordIni(const PluginFile& plugin, const std::string& timeStamp);
  // Records the run of a dll plug-in's program, which is to write the returned REGEDIT4 undo file;
  // empty when the record could not be written (told; the program is not to run then).
  [[nodiscard]] std::string RecordProgram(const PluginFile& plugin, const std::string& timeStamp);
  // With limited on and more records than limitCount, drops the oldest record and its file.
  void Limit(bool limited, int limitCount);
  // Undoes the record of the section. Registry undo files are imported by the registry editor; when it
  // cannot be started the record and its file stay and the user is told.
  [[nodiscard]] bool UndoSection(const std::string& section);
  // The newest record; nothing when the history is empty.
  [[nodiscard]] bool UndoLast();
  // Asks, then removes every record and its file; the first-run snapshot stays.
  void Clear();

  // Record sections, newest first, and the caption of one.
  const std::vector<std::string>& Sections() const { return sections_; }
  std::string Caption(const std::string& section) const { return UndoItemCaption(index_, section); }

 private:
  bool IsRecordSection(const std::string& section) const;
  // Directly inside the undo folder, and not the index.
  bool IsOwnUndoFile(const std::string& file) const;
  // The record's undo file; empty, with a log line, when it names a file elsewhere.
  std::string OwnUndoFile(const std::string& section, const sys::IniSource* source = nullptr);
  // [main] count when it is a number, else the number after the highest record.
  std::string NextRecordNumber() const;
  void EraseRecordSection(const std::string& section);
  void RemoveRecord(const std::string& section);
  // False when the index could not take the record (told; nothing of it is left in the index).
  [[nodiscard]] bool AddRecord(const std::string& n, const std::string& type, const std::string& file,
                               const PluginFile& plugin, const std::string& timeStamp);

  sys::IniFile& index_;
  std::string undoFolder_;
  UndoUser& user_;
  PluginPlaces places_;
  const std::string& osCode_;
  std::vector<std::string> sections_;
};

}  // namespace tweakmanager
