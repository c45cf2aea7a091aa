// The main window's undo commands over the program's undo history: the history's pop-up menu and the
// words for what the history tells, Apply with recording's limit, clearing, the exports, the first-run
// snapshot and its restore.
#pragma once

#include <functional>
#include <string>

#include "sys/ini.h"
#include "tweakmanager/undo/exports.h"
#include "tweakmanager/undo/undo_history.h"
#include "ui/menu.h"

namespace tweakmanager {

class Tmainform;
class TweakManager;

// Connects the undo commands when the main window is built.
void WireUndoCommands(Tmainform& form);
// The history over the program's undo index and the main window's undo menu, loaded (start-up).
void LoadUndoHistory(TweakManager& program);
// The first-run snapshot into the undo folder's first_undo.reg, telling how it went.
void WriteFirstUndo(TweakManager& program);

// The window side of the history: one item of the pop-up menu per record, newest first (a click undoes
// it), and the program's messages for the history's questions and failures.
class UndoMenu final : public UndoUser {
 public:
  UndoMenu(ui::PopupMenu& menu, const TweakManager& program) : menu_(menu), program_(program) {}

  // Whether the undo commands are enabled: called with true exactly when records are listed.
  std::function<void(bool)> onEnable;
  // After an undo: the plug-in window shows the restored values.
  std::function<void()> onRestored;

  void RecordsChanged(UndoHistory& history) override;
  void Restored() override;
  bool ConfirmClear() override;
  void Failed(UndoFailure failure, const std::string& detail) override;

 private:
  ui::PopupMenu& menu_;
  const TweakManager& program_;       // its messages
  ui::MenuItem* clicking_ = nullptr;  // the item whose click runs
  ui::MenuItem* retired_ = nullptr;   // the clicked item of the last rebuild, hidden
};

// Makes the history over an index and a pop-up menu; the undo commands of the main window follow it.
void InstallUndoHistory(TweakManager& program, sys::IniFile& index, const std::string& undoFolder, ui::PopupMenu& menu);
// The settings' limit (ComboBox1 "Limited", SpinEdit2; "Limited" and 20 without the dialog).
void LimitUndoHistory(TweakManager& program);
// The writing log when writing is logged; empty otherwise.
UndoLog WritingLog(TweakManager& program);
// What the exports read the plug-ins with: the language, the OsCode, the program's folders, the log.
ExportSource ProgramExportSource(TweakManager& program);

void ToolButton14Click(TweakManager& program);  // cancel the last change
void Cancelchange1Click(TweakManager& program);
void ClearUndohistory1Click(TweakManager& program);
// "Save plugins in tree to *.reg" (F2) and "Save settings to file..." (Ctrl+S) with their save dialogs.
void Savecurrentsystemstate1Click(TweakManager& program);
void Savesettingstofile1Click(TweakManager& program);

// The first-run snapshot of every registry plug-in into snapshot (appended, after removing an old one);
// message 26 only when every plug-in was recorded. False when nothing or not everything was recorded.
[[nodiscard]] bool WriteFirstUndo(TweakManager& program, const std::string& snapshot);
// "Restore system before first run": asks, imports the snapshot and copies the INI backups back; asks to
// restart only when the import ran. False when nothing was restored.
[[nodiscard]] bool RestoreFirstRun(TweakManager& program);

}  // namespace tweakmanager
