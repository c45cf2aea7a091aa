// The main window's undo commands over the program's undo history.
#pragma once

#include <string>

#include "sys/ini.h"
#include "tweakmanager/undo/undo_history.h"
#include "ui/menu.h"

namespace tweakmanager {

// The program's history; null until LoadUndoHistory (or InstallUndoHistory) ran.
UndoHistory* History();
// Makes the history over an index and a pop-up menu; the undo commands of the main window follow it.
void InstallUndoHistory(sys::IniFile& index, const std::string& undoFolder, ui::PopupMenu& menu);
// The settings' limit (ComboBox1 "Limited", SpinEdit2; "Limited" and 20 without the dialog).
void LimitUndoHistory();

void ToolButton14Click();  // cancel the last change
void Cancelchange1Click();
void ClearUndohistory1Click();

// The first-run snapshot of every registry plug-in into snapshot (appended, after removing an old one);
// message 26 only when every plug-in was recorded. False when nothing or not everything was recorded.
bool WriteFirstUndo(const std::string& snapshot);
// "Restore system before first run": asks, imports the snapshot and copies the INI backups back; asks to
// restart only when the import ran. False when nothing was restored.
bool RestoreFirstRun();

}  // namespace tweakmanager
