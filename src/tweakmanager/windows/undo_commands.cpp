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

void EnableUndoCommands(bool enabled) {
  Tmainform* main = Forms().mainform.IfCreated();
  if (!main) return;
  for (ui::MenuItem* item : {main->Cancellastchange1, main->Cancelchange1, main->ClearUndohistory1})
    if (item) item->SetEnabled(enabled);
  if (auto* button = main->FindComponent("ToolButton14")) {
    if (auto* control = dynamic_cast<ui::Control*>(button)) control->SetEnabled(enabled);
  }
}

}  // namespace

void UndoMenu::RecordsChanged(UndoHistory& history) {
  // The item being clicked runs its handler still: it is hidden now and deleted with the next rebuild.
  delete retired_;
  retired_ = nullptr;
  std::vector<ui::MenuItem*> items = menu_.Items().Items();
  for (ui::MenuItem* item : items) {
    if (item == clicking_) {
      item->SetVisible(false);
      retired_ = item;
    } else {
      delete item;
    }
  }
  for (const std::string& section : history.Sections()) {
    auto* item = new ui::MenuItem(menu_, {}, history.Caption(section));
    item->SetHint(section);
    item->OnClick = [this, item, &history] {
      clicking_ = item;
      (void)history.UndoSection(item->Hint());  // the history tells this menu of a failure
      clicking_ = nullptr;
    };
  }
  if (onEnable) onEnable(!history.Sections().empty());
}

void UndoMenu::Restored() {
  if (onRestored) onRestored();
}

bool UndoMenu::ConfirmClear() {
  return ui::CurrentDialogs().MessageDialog(Message(17), Message(9), MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void UndoMenu::Failed(UndoFailure failure, const std::string& detail) {
  switch (failure) {
    case UndoFailure::kRecordNotWritten:
      return ReportFailure(87, "\n" + detail + "\n" + Message(88));
    case UndoFailure::kCopyNotWritten:
      return ReportFailure(89, "\n" + detail);
    case UndoFailure::kRecordDropped:
      return ReportFailure(121, " " + detail);
    case UndoFailure::kEditorNotStarted:
      return ReportFailure(122, "\n" + Message(124) + " " + detail);
    case UndoFailure::kIniNotRestored:
      return ReportFailure(123, "\n" + Message(124) + " " + detail);
  }
}

UndoHistory* History() { return Program().history.get(); }

void InstallUndoHistory(sys::IniFile& index, const std::string& undoFolder, ui::PopupMenu& menu) {
  TweakManager& p = Program();
  p.history.reset();
  auto user = std::make_unique<UndoMenu>(menu);
  user->onEnable = EnableUndoCommands;
  user->onRestored = [] {
    if (Tmainform* main = Forms().mainform.IfCreated()) main->Pane().PluginsTreeChange(SelectedNode());
  };
  p.history = std::make_unique<UndoHistory>(index, undoFolder, *user, p.Places(), p.osCode);
  p.undoUser = std::move(user);
}

void LimitUndoHistory() {
  if (UndoHistory* history = History()) history->Limit(Settings().limitUndo == 1, Settings().limitCount);
}

UndoLog WritingLog() {
  if (!Settings().LogsWriting()) return {};
  return [](const std::string& line) { WriteLog(line); };
}

ExportSource ProgramExportSource() {
  const TweakManager& p = Program();
  return {.languageName = p.Language().Name(), .osCode = p.osCode, .places = p.Places(), .log = WritingLog()};
}

void LoadUndoHistory() {
  TweakManager& p = Program();
  Tmainform* main = p.forms.mainform.IfCreated();
  if (!p.undoIndex || !main) return;
  InstallUndoHistory(*p.undoIndex, p.Folders().undoFolder, *main->PopupMenu2);
  History()->log = WritingLog();
  History()->Load();
}

void ToolButton14Click() {
  // The history tells its user of a failure.
  if (UndoHistory* history = History()) (void)history->UndoLast();
}

void Cancelchange1Click() {
  Tmainform* main = Forms().mainform.IfCreated();
  if (!main || !History() || History()->Sections().empty()) return;
  POINT at;
  GetCursorPos(&at);
  main->PopupMenu2->Popup(at.x, at.y);
}

void ClearUndohistory1Click() {
  if (UndoHistory* history = History()) history->Clear();
}

void Savecurrentsystemstate1Click() {
  ui::FileDialogOptions options;
  options.filter = "*.reg|*.reg|*.*|*.*";
  options.defaultExt = "reg";
  options.fileName = Message(85);
  options.overwritePrompt = true;
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  std::string error;
  if (!ExportTreeToReg(options.fileName, TreeModel(), Settings().allUsersMode, ProgramExportSource(), &error))
    ReportFailure(73, "\n" + error);
}

void Savesettingstofile1Click() {
  TreeNode* node = SelectedNode();
  if (!node || node->data.IsFolder()) return;
  bool registry = node->data.kind == "registry";
  ui::FileDialogOptions options;
  options.filter = registry ? "*.reg|*.reg|*.*|*.*" : "*.ini|*.ini|*.*|*.*";
  options.defaultExt = registry ? "reg" : "ini";
  options.fileName = node->text + (registry ? ".reg" : ".ini");
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  ExportSource source = ProgramExportSource();
  std::string error;
  if (!registry) {
    sys::IniReader ini(node->data.path);
    if (!ExportIniCopy(options.fileName, PluginFile(ini, source.languageName, source.osCode), source, &error))
      ReportFailure(74, "\n" + error);
    return;
  }
  if (!ExportNode(options.fileName, *node, Settings().allUsersMode, source, &error)) ReportFailure(74, "\n" + error);
}

bool WriteFirstUndo(const std::string& snapshot) {
  TweakManager& p = Program();
  const WorkFolders& folders = p.Folders();
  if (!sys::DirectoryExists(folders.pluginsFolder)) return false;
  auto indexFailure = [&p] { return p.undoIndex->FileName() + ": " + sys::ErrorText(GetLastError()); };
  // A snapshot the index does not name could not be restored.
  if (p.undoIndex && !p.undoIndex->WriteString("main", "First_Undo", snapshot)) {
    std::string reason = indexFailure();
    ReportFailure(82, "\n" + reason);
    return false;
  }
  // The snapshot is written anew below; an old one may be absent.
  (void)sys::DeleteFile(snapshot);
  ExportSource source = ProgramExportSource();
  std::string failed;
  int copies = 0;
  for (const sys::FolderEntry& entry : sys::ListFolder(folders.pluginsFolder)) {
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    sys::IniReader ini(folders.pluginsFolder + "\\" + entry.name);
    if (!IsPluginFile(ini)) continue;
    PluginFile plugin(ini, source.languageName, source.osCode);
    if (plugin.PluginType() == "ini") {
      IniCopy made;
      if (!ExportIniCopy(snapshot, plugin, source, &failed, &made)) break;
      if (!made.copy.empty() && p.undoIndex &&
          !p.undoIndex->WriteString("First_undo_list", std::to_string(copies++), made.copy + "," + made.target)) {
        failed = indexFailure();
        break;
      }
      continue;
    }
    if (plugin.PluginType() != "registry") continue;
    if (!WritePluginSnapshot(snapshot, plugin, false, false, false, source.log, &failed) ||
        !WritePluginSnapshot(snapshot, plugin, true, true, false, source.log, &failed))
      break;
  }
  if (failed.empty())
    ui::ShowMessage(Message(26));
  else
    ReportFailure(82, "\n" + failed);
  return failed.empty();
}

void WriteFirstUndo() {
  (void)WriteFirstUndo(Program().Folders().undoFolder + "\\first_undo.reg");  // it tells how it went
}

bool RestoreFirstRun() {
  TweakManager& p = Program();
  if (!p.undoIndex) return false;
  std::string snapshot = p.undoIndex->ReadString("main", "First_Undo", "");
  if (!sys::FileExists(snapshot)) return false;
  if (ui::CurrentDialogs().MessageDialog(Message(16), Message(9), MB_ICONQUESTION | MB_YESNO) != IDYES) return false;
  if (!sys::CurrentLauncher().StartAndWait("regedit /s \"" + snapshot + "\"", SW_SHOWNORMAL)) {
    ReportFailure(83, "\n" + Message(84) + " " + snapshot);
    return false;
  }
  for (const auto& [key, value] : p.undoIndex->ReadSectionValues("First_undo_list")) {
    // The backup's folder may hold a comma; the target follows the last one.
    size_t comma = value.rfind(',');
    if (comma == std::string::npos) continue;
    std::string backup = value.substr(0, comma);
    if (!CopyOverKeepingAttributes(backup, value.substr(comma + 1)))
      ReportFailure(123, "\n" + Message(124) + " " + backup);
  }
  if (ui::CurrentDialogs().MessageDialog(Message(27), Message(9), MB_ICONQUESTION | MB_YESNO) == IDYES) {
    if (Tmainform* main = p.forms.mainform.IfCreated()) main->RebootComputer1->Click();
  }
  return true;
}

void WireUndoCommands(Tmainform& form) {
  form.Cancellastchange1->OnClick = ToolButton14Click;
  form.Cancelchange1->OnClick = Cancelchange1Click;
  form.ClearUndohistory1->OnClick = ClearUndohistory1Click;
  form.Fisrt1->OnClick = [] { (void)RestoreFirstRun(); };  // it tells how it went
  if (auto* button = dynamic_cast<ui::Control*>(form.FindComponent("ToolButton14")))
    button->OnClick = ToolButton14Click;
  form.Savecurrentsystemstate1->OnClick = Savecurrentsystemstate1Click;
  form.Savesettingtofile1->OnClick = Savesettingstofile1Click;
  form.Savesettingstofile1->OnClick = Savesettingstofile1Click;
  EnableUndoCommands(false);
}

}  // namespace tweakmanager
