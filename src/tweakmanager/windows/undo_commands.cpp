// The main window's undo commands: Apply with recording, the history pop-up, the history limit,
// clearing, the first-run snapshot and its restore.
#include "tweakmanager/windows/undo_commands.h"

#include <windows.h>

#include <memory>

#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "tweakmanager/windows/commands.h"
#include "shared/log_file.h"
#include "tweakmanager/undo/exports.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/program.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

UndoLog WritingLog() {
  const TweakSettings& s = Settings();
  if (!s.logEnabled || !s.logWriting) return {};
  return [](const std::string& line) { WriteLog(line); };
}

std::string NowStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return shared::TimeStampText(now);
}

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

UndoHistory* History() { return Program().history.get(); }

void InstallUndoHistory(sys::IniFile& index, const std::string& undoFolder, ui::PopupMenu& menu) {
  auto history = std::make_unique<UndoHistory>(index, undoFolder, menu);
  history->onEnable = EnableUndoCommands;
  history->onRestored = [] { PluginsTreeChange(SelectedNode()); };
  Program().history = std::move(history);
}

void LimitUndoHistory() {
  if (UndoHistory* history = History()) history->Limit(Settings().limitUndo == 1, Settings().limitCount);
}

void LoadUndoHistory() {
  TweakManager& p = Program();
  Tmainform* main = p.forms.mainform.IfCreated();
  if (!p.undoIndex || !main) return;
  InstallUndoHistory(*p.undoIndex, p.Folders().undoFolder, *main->PopupMenu2);
  History()->log = WritingLog();
  History()->Load();
}

void ApplyClick() {
  ui::HourglassCursor hourglass;
  PluginFile* plugin = CurrentPlugin();
  std::string kind = plugin ? plugin->PluginType() : "";
  if (plugin && Settings().recordMode && History() && (kind == "registry" || kind == "ini")) {
    History()->log = WritingLog();
    bool recorded = kind == "registry" ? History()->RecordRegistry(*plugin, Settings().allUsersMode, NowStamp())
                                       : History()->RecordIni(*plugin, NowStamp());
    // A change that cannot be undone is not made while recording; an INI file not there yet has nothing to
    // keep.
    if (!recorded && (kind == "registry" || sys::FileExists(IniTargetPath(plugin->IniFileName())))) return;
    if (recorded) LimitUndoHistory();
  }
  if (kind == "registry")
    ApplyRegistryPlugin();
  else if (kind == "ini")
    ApplyIniPlugin();
}

void ToolButton14Click() {
  if (UndoHistory* history = History()) history->UndoLast();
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

bool WriteFirstUndo(const std::string& snapshot) {
  TweakManager& p = Program();
  const WorkFolders& folders = p.Folders();
  if (!sys::DirectoryExists(folders.pluginsFolder)) return false;
  if (p.undoIndex) p.undoIndex->WriteString("main", "First_Undo", snapshot);
  sys::DeleteFile(snapshot);
  UndoLog log = WritingLog();
  std::string failed;
  int copies = 0;
  for (const sys::FolderEntry& entry : sys::ListFolder(folders.pluginsFolder)) {
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    sys::IniReader ini(folders.pluginsFolder + "\\" + entry.name);
    if (!IsPluginFile(ini)) continue;
    PluginFile plugin(ini, CurrentLanguage().Name(), p.osCode);
    if (plugin.PluginType() == "ini") {
      std::string copy = IniCopyPath(snapshot, plugin), target;
      if (sys::FileExists(copy) || !CopyIniForUndo(copy, plugin, target, log)) continue;
      if (p.undoIndex) p.undoIndex->WriteString("First_undo_list", std::to_string(copies++), copy + "," + target);
      continue;
    }
    if (plugin.PluginType() != "registry") continue;
    std::string error;
    if (!WritePluginSnapshot(snapshot, plugin, false, false, false, log, &error) ||
        !WritePluginSnapshot(snapshot, plugin, true, true, false, log, &error)) {
      failed = error;
      break;
    }
  }
  if (failed.empty())
    ui::ShowMessage(Message(26));
  else
    ui::ShowMessage(Message(82) + "\n" + failed);
  return failed.empty();
}

void WriteFirstUndo() { WriteFirstUndo(Program().Folders().undoFolder + "\\first_undo.reg"); }

bool RestoreFirstRun() {
  TweakManager& p = Program();
  if (!p.undoIndex) return false;
  std::string snapshot = p.undoIndex->ReadString("main", "First_Undo", "");
  if (!sys::FileExists(snapshot)) return false;
  if (ui::CurrentDialogs().MessageDialog(Message(16), Message(9), MB_ICONQUESTION | MB_YESNO) != IDYES) return false;
  if (!sys::CurrentLauncher().StartAndWait("regedit /s \"" + snapshot + "\"", SW_SHOWNORMAL)) {
    ui::ShowMessage(Message(83) + "\n" + Message(84) + " " + snapshot);
    return false;
  }
  for (const auto& [key, value] : p.undoIndex->ReadSectionValues("First_undo_list")) {
    // The backup's folder may hold a comma; the target follows the last one.
    size_t comma = value.rfind(',');
    if (comma == std::string::npos) continue;
    CopyOverKeepingAttributes(value.substr(0, comma), value.substr(comma + 1));
  }
  if (ui::CurrentDialogs().MessageDialog(Message(27), Message(9), MB_ICONQUESTION | MB_YESNO) == IDYES) {
    if (Tmainform* main = p.forms.mainform.IfCreated()) main->RebootComputer1->Click();
  }
  return true;
}

void WireUndoCommands(Tmainform& form) {
  form.Apply->OnClick = ApplyClick;
  form.ApplyButton->OnClick = ApplyClick;
  form.Cancellastchange1->OnClick = ToolButton14Click;
  form.Cancelchange1->OnClick = Cancelchange1Click;
  form.ClearUndohistory1->OnClick = ClearUndohistory1Click;
  form.Fisrt1->OnClick = [] { RestoreFirstRun(); };
  if (auto* button = dynamic_cast<ui::Control*>(form.FindComponent("ToolButton14"))) button->OnClick = ToolButton14Click;
  form.Savecurrentsystemstate1->OnClick = Savecurrentsystemstate1Click;
  form.Savesettingtofile1->OnClick = Savesettingstofile1Click;
  form.Savesettingstofile1->OnClick = Savesettingstofile1Click;
  EnableUndoCommands(false);
}

}  // namespace tweakmanager
