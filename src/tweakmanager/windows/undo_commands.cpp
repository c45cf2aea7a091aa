// The main window's undo commands: the history's pop-up menu and messages, the history limit, clearing,
// the exports, the first-run snapshot and its restore.
#include "tweakmanager/windows/undo_commands.h"

#include <windows.h>

#include <memory>

#include "shared/log_file.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/mainform.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Turns the three undo menu items and the ToolButton14 control on or off together. Before the main
// window exists this does nothing, and any null item is skipped.
void EnableUndoCommands(TweakManager& program, bool enabled) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  for (ui::MenuItem* item : {main->Cancellastchange1, main->Cancelchange1, main->ClearUndohistory1})
    if (item) item->SetEnabled(enabled);
  // Looked up by name; it is skipped when absent or when it is not a Control.
  if (auto* button = main->FindComponent("ToolButton14")) {
    if (auto* control = dynamic_cast<ui::Control*>(button)) control->SetEnabled(enabled);
  }
}

}  // namespace

void UndoMenu::RecordsChanged(UndoHistory& history) {
  // The item being clicked runs its handler still: it is hidden now and deleted with the next rebuild.
  delete retired_;
  retired_ = nullptr;
  // The items are copied into a local vector first, so deleting them does not disturb the loop.
  std::vector<ui::MenuItem*> items = menu_.Items().Items();
  for (ui::MenuItem* item : items) {
    if (item == clicking_) {
      item->SetVisible(false);
      retired_ = item;
    } else {
      delete item;
    }
  }
  // One item per section, in the order Sections() gives them. The hint holds the section name that
  // the click hands to UndoSection.
  for (const std::string& section : history.Sections()) {
    auto* item = new ui::MenuItem(menu_, {}, history.Caption(section));
    item->SetHint(section);
    item->OnClick = [this, item, &history] {
      // clicking_ is set around the undo, so a rebuild that UndoSection triggers hides and retires
      // this item instead of deleting it.
      clicking_ = item;
      (void)history.UndoSection(item->Hint());  // the history tells this menu of a failure
      clicking_ = nullptr;
    };
  }
  // Enabled exactly when at least one section remains.
  if (onEnable) onEnable(!history.Sections().empty());
}

void UndoMenu::Restored() {
  if (onRestored) onRestored();
}

bool UndoMenu::ConfirmClear() {
  // Message 17 is the question and message 9 the caption; only Yes confirms.
  return ui::CurrentDialogs().MessageDialog(program_.Message(17), program_.Message(9), MB_ICONQUESTION | MB_YESNO) ==
         IDYES;
}

void UndoMenu::Failed(UndoFailure failure, const std::string& detail) {
  // Each failure kind has its own message number and detail layout. A record that could not be
  // written also adds message 88, and the last two kinds put message 124 before the detail.
  switch (failure) {
    case UndoFailure::kRecordNotWritten:
      return ReportFailure(program_, 87, "\n" + detail + "\n" + program_.Message(88));
    case UndoFailure::kCopyNotWritten:
      return ReportFailure(program_, 89, "\n" + detail);
    case UndoFailure::kRecordDropped:
      return ReportFailure(program_, 121, " " + detail);
    case UndoFailure::kEditorNotStarted:
      return ReportFailure(program_, 122, "\n" + program_.Message(124) + " " + detail);
    case UndoFailure::kIniNotRestored:
      return ReportFailure(program_, 123, "\n" + program_.Message(124) + " " + detail);
  }
}

void InstallUndoHistory(TweakManager& program, sys::IniFile& index, const std::string& undoFolder,
                        ui::PopupMenu& menu) {
  // The old history goes first, before the old undo user is replaced below, so no history is ever
  // left referring to a destroyed user.
  program.history.reset();
  auto user = std::make_unique<UndoMenu>(menu, program);
  user->onEnable = [&program](bool enabled) { EnableUndoCommands(program, enabled); };
  user->onRestored = [&program] {
    if (Tmainform* main = program.forms.mainform.IfCreated()) main->Pane().PluginsTreeChange(SelectedNode(program));
  };
  // The history keeps a reference to the UndoMenu, which program.undoUser owns from the next line
  // on.
  program.history = std::make_unique<UndoHistory>(index, undoFolder, *user, program.Places(), program.osCode);
  program.undoUser = std::move(user);
}

void LimitUndoHistory(TweakManager& program) {
  if (UndoHistory* history = program.history.get())
    history->Limit(program.settings.limitUndo == 1, program.settings.limitCount);
}

UndoLog WritingLog(TweakManager& program) {
  // An empty UndoLog means nothing is logged.
  if (!program.settings.LogsWriting()) return {};
  return [&program](const std::string& line) { WriteLog(program, line); };
}

ExportSource ProgramExportSource(TweakManager& program) {
  return {.languageName = program.Language().Name(),
          .osCode = program.osCode,
          .places = program.Places(),
          .log = WritingLog(program)};
}

void LoadUndoHistory(TweakManager& program) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!program.undoIndex || !main) return;
  // PopupMenu2 receives the history's items and is also the menu Cancelchange1Click pops up.
  InstallUndoHistory(program, *program.undoIndex, program.Folders().undoFolder, *main->PopupMenu2);
  program.history->log = WritingLog(program);
  program.history->Load();
}

void ToolButton14Click(TweakManager& program) {
  // The history tells its user of a failure.
  if (UndoHistory* history = program.history.get()) (void)history->UndoLast();
}

void Cancelchange1Click(TweakManager& program) {
  Tmainform* main = program.forms.mainform.IfCreated();
  // With no records there is nothing to pop up.
  if (!main || !program.history || program.history->Sections().empty()) return;
  POINT at;
  // The menu opens at the mouse cursor.
  GetCursorPos(&at);
  main->PopupMenu2->Popup(at.x, at.y);
}

void ClearUndohistory1Click(TweakManager& program) {
  if (UndoHistory* history = program.history.get()) history->Clear();
}

void Savecurrentsystemstate1Click(TweakManager& program) {
  ui::FileDialogOptions options;
  options.filter = "*.reg|*.reg|*.*|*.*";
  options.defaultExt = "reg";
  // Message 85 is the suggested file name.
  options.fileName = program.Message(85);
  options.overwritePrompt = true;
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  std::string error;
  if (!ExportTreeToReg(options.fileName, TreeModel(program), program.settings.allUsersMode,
                       ProgramExportSource(program), &error))
    ReportFailure(program, 73, "\n" + error);
}

void Savesettingstofile1Click(TweakManager& program) {
  TreeNode* node = SelectedNode(program);
  // Nothing happens when no node is selected or the node is a folder.
  if (!node || node->data.IsFolder()) return;
  // A "registry" node is exported as .reg through ExportNode; any other kind is read as an INI
  // plug-in and copied with ExportIniCopy.
  bool registry = node->data.kind == "registry";
  ui::FileDialogOptions options;
  options.filter = registry ? "*.reg|*.reg|*.*|*.*" : "*.ini|*.ini|*.*|*.*";
  options.defaultExt = registry ? "reg" : "ini";
  options.fileName = node->text + (registry ? ".reg" : ".ini");
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  ExportSource source = ProgramExportSource(program);
  std::string error;
  if (!registry) {
    sys::IniReader ini(node->data.path);
    if (!ExportIniCopy(options.fileName, PluginFile(ini, source.languageName, source.osCode), source, &error))
      ReportFailure(program, 74, "\n" + error);
    return;
  }
  if (!ExportNode(options.fileName, *node, program.settings.allUsersMode, source, &error))
    ReportFailure(program, 74, "\n" + error);
}

bool WriteFirstUndo(TweakManager& program, const std::string& snapshot) {
  const WorkFolders& folders = program.Folders();
  // Without a plug-ins folder this returns false and shows no message.
  if (!sys::DirectoryExists(folders.pluginsFolder)) return false;
  // Called right after a failing index write, so GetLastError still holds that write's error.
  auto indexFailure = [&program] { return program.undoIndex->FileName() + ": " + sys::ErrorText(GetLastError()); };
  // A snapshot the index does not name could not be restored.
  if (program.undoIndex && !program.undoIndex->WriteString("main", "First_Undo", snapshot)) {
    std::string reason = indexFailure();
    ReportFailure(program, 82, "\n" + reason);
    return false;
  }
  // The snapshot is written anew below; an old one may be absent.
  (void)sys::DeleteFile(snapshot);
  ExportSource source = ProgramExportSource(program);
  std::string failed;
  // Numbers the keys of First_undo_list 0, 1, 2 and so on, advancing only when a copy was actually
  // recorded.
  int copies = 0;
  for (const sys::FolderEntry& entry : sys::ListFolder(folders.pluginsFolder)) {
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    sys::IniReader ini(folders.pluginsFolder + "\\" + entry.name);
    // Files that are not plug-ins are skipped.
    if (!IsPluginFile(ini)) continue;
    PluginFile plugin(ini, source.languageName, source.osCode);
    if (plugin.PluginType() == "ini") {
      IniCopy made;
      // The first failure ends the loop, and failed holds the reason for the report below.
      if (!ExportIniCopy(snapshot, plugin, source, &failed, &made)) break;
      if (!made.copy.empty() && program.undoIndex &&
          !program.undoIndex->WriteString("First_undo_list", std::to_string(copies++), made.copy + "," + made.target)) {
        failed = indexFailure();
        break;
      }
      continue;
    }
    if (plugin.PluginType() != "registry") continue;
    // Each registry plug-in is written into the snapshot in two passes with different flags; a
    // failure in either pass stops the loop.
    if (!WritePluginSnapshot(snapshot, plugin, false, false, false, source.log, &failed) ||
        !WritePluginSnapshot(snapshot, plugin, true, true, false, source.log, &failed))
      break;
  }
  // Message 26 only when nothing failed; otherwise message 82 with the reason.
  if (failed.empty())
    ui::ShowMessage(program.Message(26));
  else
    ReportFailure(program, 82, "\n" + failed);
  return failed.empty();
}

void WriteFirstUndo(TweakManager& program) {
  (void)WriteFirstUndo(program, program.Folders().undoFolder + "\\first_undo.reg");  // it tells how it went
}

bool RestoreFirstRun(TweakManager& program) {
  if (!program.undoIndex) return false;
  std::string snapshot = program.undoIndex->ReadString("main", "First_Undo", "");
  // Returns false quietly when the index names no snapshot or the file is gone.
  if (!sys::FileExists(snapshot)) return false;
  if (ui::CurrentDialogs().MessageDialog(program.Message(16), program.Message(9), MB_ICONQUESTION | MB_YESNO) != IDYES)
    return false;
  // regedit runs with /s on the quoted snapshot path, and this call waits for it to finish.
  if (!sys::CurrentLauncher().StartAndWait("regedit /s \"" + snapshot + "\"", SW_SHOWNORMAL)) {
    ReportFailure(program, 83, "\n" + program.Message(84) + " " + snapshot);
    return false;
  }
  // The INI backups are copied back only after the registry import has run.
  for (const auto& [key, value] : program.undoIndex->ReadSectionValues("First_undo_list")) {
    // The backup's folder may hold a comma; the target follows the last one.
    size_t comma = value.rfind(',');
    // A value without a comma is skipped.
    if (comma == std::string::npos) continue;
    std::string backup = value.substr(0, comma);
    // A failed copy is reported, and the remaining copies still run.
    if (!CopyOverKeepingAttributes(backup, value.substr(comma + 1)))
      ReportFailure(program, 123, "\n" + program.Message(124) + " " + backup);
  }
  // Message 27 asks about restarting; Yes clicks the main window's RebootComputer1 item.
  if (ui::CurrentDialogs().MessageDialog(program.Message(27), program.Message(9), MB_ICONQUESTION | MB_YESNO) ==
      IDYES) {
    if (Tmainform* main = program.forms.mainform.IfCreated()) main->RebootComputer1->Click();
  }
  // True once the import has run, even if some INI copies failed.
  return true;
}

void WireUndoCommands(Tmainform& form) {
  TweakManager& program = form.program;
  // The same handler serves the menu item and the tool button.
  auto undoLast = [&program] { ToolButton14Click(program); };
  auto exportNode = [&program] { Savesettingstofile1Click(program); };
  form.Cancellastchange1->OnClick = undoLast;
  form.Cancelchange1->OnClick = [&program] { Cancelchange1Click(program); };
  form.ClearUndohistory1->OnClick = [&program] { ClearUndohistory1Click(program); };
  form.Fisrt1->OnClick = [&program] { (void)RestoreFirstRun(program); };  // it tells how it went
  if (auto* button = dynamic_cast<ui::Control*>(form.FindComponent("ToolButton14"))) button->OnClick = undoLast;
  form.Savecurrentsystemstate1->OnClick = [&program] { Savecurrentsystemstate1Click(program); };
  form.Savesettingtofile1->OnClick = exportNode;
  form.Savesettingstofile1->OnClick = exportNode;
  // The commands start disabled until the history reports records.
  EnableUndoCommands(program, false);
}

}  // namespace tweakmanager
