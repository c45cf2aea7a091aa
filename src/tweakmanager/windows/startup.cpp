/*
 * Runs the program's start-up and shut-down. RunTweakManager sets up the application, loads the
 * folders and language, shows the splash and builds the main window. That window's create handler
 * can refuse the start when the password check fails. The first MainFormShow runs the start steps
 * behind the splash and catches any exception, so the splash is freed and the caption shows the
 * elapsed time before the error is passed on. MainFormClose applies the open plug-in under
 * auto-apply, saves the settings and releases the files. MainTimer2 shows the tips once the main
 * window is active.
 */
#include "tweakmanager/windows/startup.h"

#include <windows.h>

#include <exception>
#include <memory>

#include "maindll/maindll.h"
#include "shared/running_copy.h"
#include "sys/files.h"
#include "tweakmanager/windows/password_prompt.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/main_commands.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/undo_commands.h"
#include "tweakmanager/windows/tools_menu.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/osform.h"
#include "tweakmanager/windows/tipsform.h"
#include "tweakmanager/windows/splash.h"
#include "tweakmanager/windows/themes.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Pumping messages between the slow steps lets the splash and windows repaint.
void Progress(TweakManager& p, int message) {
  if (TSplash* splash = p.splash) splash->Progress(p.Message(message));
  ui::App().ProcessMessages();
}

// Steps 1 to 15 of the first showing of the main window.
void StartUpSteps(Tmainform& form) {
  TweakManager& p = form.program;
  const WorkFolders& folders = p.Folders();
  p.LoadFolderList();
  Progress(p, 59);
  p.osCode = p.queryOs().code;
  // StartWithSettings returns early without this file, so it has to be created before that step.
  p.settingsFile = std::make_unique<sys::IniFile>(folders.programFolder + "telquara.ini");
  p.toolsFile = std::make_unique<sys::IniFile>(folders.programFolder + "telquara_tools.ini");
  // An unrecognised OS code is asked of the user through the modal OS form; a negative row leaves
  // that form's selection unchanged.
  if (!IsKnownOsCode(p.osCode)) ui::CurrentDialogs().ShowModal(*p.forms.OSForm);
  int row = OsCodeRow(p.osCode);
  if (TOSForm* os = p.forms.OSForm.IfCreated(); os && row >= 0) os->RadioGroup1->SetItemIndex(row);
  form.UpdateRestartCommands();
  p.undoIndex = std::make_unique<sys::IniFile>(folders.undoFolder + "\\telquara_undo.ini");
  LoadUndoHistory(p);
  Progress(p, 60);
  LoadTools(p);
  Progress(p, 61);
  LoadFavorites(p);
  Progress(p, 62);
  StartWithSettings(p);
  LoadThemeList(p);
  form.Pane().DropCurrentPlugin();
  Progress(p, 63);
  // The tree is reloaded after the settings are in place, and only then can the last selected path
  // be found in it.
  ReloadPluginsTree(p);
  SelectLastPosition(p);
  recClick(p);
}

}  // namespace

void CreateSplash(TweakManager& p) {
  p.splash = new TSplash(&ui::App());
  p.splash->Progress(p.Message(58));
  // Not activated: the main window takes the activation once, when it comes.
  p.splash->ShowInactive();
  p.splash->Progress(p.Message(58));
}

void FreeSplash(TweakManager& p) {
  if (!p.splash) return;
  p.splash->Free();
  p.splash = nullptr;
}

// Only the main window is built here.
void CreateForms(TweakManager& p) { p.forms.mainform.Get(); }

int RunTweakManager() {
  TweakManager program;
  program.startTick = GetTickCount();
  ui::Application& app = ui::App();
  app.SetTitle(kApplicationTitle);
  app.SetHelpFile("");
  shared::ActivateRunningCopy(kApplicationTitle, app.Handle());
  mutex();
  program.SetFolders(CreateWorkFolders(program.ExecutablePath()));
  program.LoadLanguage(program.queryLanguage(), [] { ui::App().ProcessMessages(); });
  CreateSplash(program);
  CreateForms(program);
  if (program.startRefused) {
    // No window and nothing saved.
    FreeSplash(program);
    return 0;
  }
  ApplyLanguage(program);
  app.Run();
  return 0;
}

void MainFormCreate(Tmainform& form) {
  TweakManager& p = form.program;
  p.registry = std::make_unique<sys::Registry>();
  LoadPassword(p);
  if (!CheckStartupPassword(p)) p.startRefused = true;
}

void MainFormShow(Tmainform& form) {
  TweakManager& p = form.program;
  // The show handler may run again; the start steps run only the first time.
  if (p.shown) return;
  p.shown = true;
  std::exception_ptr error;
  try {
    StartUpSteps(form);
  } catch (...) {
    error = std::current_exception();
  }
  FreeSplash(p);
  SetForegroundWindow(form.Handle());
  // Unsigned DWORD subtraction still gives the right elapsed time if GetTickCount wraps between
  // the two readings.
  DWORD elapsed = GetTickCount() - p.startTick;
  form.SetCaption(form.Caption() + "  [ " + p.Message(65) + " " + std::to_string(elapsed) + " " + p.Message(66) + " ]");
  // The error is handed on only after the splash is gone and the window is in front.
  if (error) ui::App().HandleException(error);
}

void MainFormClose(Tmainform& form) {
  TweakManager& p = form.program;
  TreeNode* node = SelectedNode(p);
  // Only a selected plug-in node, not a folder, is applied before the settings are saved.
  if (p.settings.autoApply && node && !node->data.IsFolder()) form.Pane().ApplyClick();
  SaveSettings(p);
  // The files are released only after SaveSettings, which writes through settingsFile.
  p.undoIndex.reset();
  p.settingsFile.reset();
  form.Pane().DropCurrentPlugin();
}

void MainTimer2(Tmainform& form) {
  // While the main window is not active the timer keeps firing.
  if (GetActiveWindow() != form.Handle()) return;
  // Disabling the timer means the tips are offered at most once per run.
  form.Timer2->SetEnabled(false);
  // The tips follow "Show tips next time", and need the language file.
  TweakManager& p = form.program;
  // The tips need the language file named after the current language.
  if (p.settings.showTips && sys::FileExists(p.Folders().languageFolder + "\\telquara_" + p.Language().Name() + ".lng"))
    p.forms.FormTips->Show();
}

}  // namespace tweakmanager
