/*
 * Runs the tweak manager from process start to a shown main window, and tears state down at close.
 * RunTweakManager sets up the application, activates a copy already running, builds the work
 * folders and messages, then the splash and every form, and enters the message loop. The main
 * form's show handler runs the start-up steps once, with the splash reporting progress, then frees
 * the splash and reports the start-up time in the caption. Close applies and saves settings and
 * releases the INI objects, and Timer2 offers the tips once the main window is active.
 */
#include "tweakmanager/startup.h"

#include <windows.h>

#include <exception>
#include <memory>

#include "maindll/maindll.h"
#include "shared/running_copy.h"
#include "sys/files.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"
#include "tweakmanager/osform.h"
#include "tweakmanager/plugin_tree.h"
#include "tweakmanager/program_steps.h"
#include "tweakmanager/settings_access.h"
#include "tweakmanager/splash.h"
#include "tweakmanager/tweak_state.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Null except between CreateSplash and FreeSplash; Progress checks it so late calls just pump
// messages.
TSplash* g_splash = nullptr;
// Keeps the start-up steps to the first showing of the main form.
bool g_shown = false;

void Progress(int message) {
  if (g_splash) g_splash->Progress(Message(message));
  // Pumping messages keeps the windows responsive between the long start-up steps.
  ui::App().ProcessMessages();
}

// Steps 1 to 15 of the first showing of the main window.
void StartUpSteps(Tmainform& form) {
  TweakState& s = State();
  TweakForms& forms = Forms();
  LoadFolderList();
  Progress(59);
  s.osCode = s.queryOs();
  // programFolder is joined with no separator here, while undoFolder below gets a backslash.
  s.settings = std::make_unique<sys::IniFile>(s.folders.programFolder + "telquara.ini");
  s.tools = std::make_unique<sys::IniFile>(s.folders.programFolder + "telquara_tools.ini");
  // An OS code outside kOsCodes makes the user pick one in the modal OS dialog before anything
  // depends on it.
  if (!IsKnownOsCode(s.osCode)) ui::CurrentDialogs().ShowModal(*forms.OSForm);
  int row = OsCodeRow(s.osCode);
  if (row >= 0) forms.OSForm->RadioGroup1->SetItemIndex(row);
  form.UpdateRestartCommands();
  // The undo index has to exist before LoadUndoHistory reads it, just as the settings above come
  // before ReadSettings.
  s.undoIndex = std::make_unique<sys::IniFile>(s.folders.undoFolder + "\\telquara_undo.ini");
  LoadUndoHistory();
  Progress(60);
  LoadTools();
  Progress(61);
  LoadFavorites();
  Progress(62);
  ReadSettings();
  s.objectNames = std::make_unique<std::vector<std::string>>();
  Progress(63);
  ReloadPluginsTree();
  SelectLastPosition();
  recClick();
}

}  // namespace

TSplash* Splash() { return g_splash; }

void CreateSplash() {
  g_splash = new TSplash(&ui::App());
  // Sets the text before the window appears; the second call paints it now that the window is
  // visible.
  g_splash->Progress(Message(58));
  g_splash->Show();
  g_splash->Progress(Message(58));
}

void FreeSplash() {
  // A second call finds the pointer null and does nothing.
  if (!g_splash) return;
  g_splash->Free();
  g_splash = nullptr;
}

void CreateForms() {
  ui::Application& app = ui::App();
  TweakForms& f = Forms();
  f.mainform = &app.CreateForm<Tmainform>();
  f.EditForm = &app.CreateForm<TEditForm>();
  f.SubjForm = &app.CreateForm<TSubjForm>();
  f.Form1 = &app.CreateForm<TForm1>();
  f.SettForm = &app.CreateForm<TSettForm>();
  f.EditObjectForm = &app.CreateForm<TEditObjectForm>();
  f.FormTips = &app.CreateForm<TFormTips>();
  f.StatisticForm = &app.CreateForm<TStatisticForm>();
  f.Form3 = &app.CreateForm<TForm3>();
  f.Form7 = &app.CreateForm<TForm7>();
  f.addthemeform = &app.CreateForm<Taddthemeform>();
  f.Form8 = &app.CreateForm<TForm8>();
  f.Tooleditform = &app.CreateForm<TTooleditform>();
  f.OSForm = &app.CreateForm<TOSForm>();
  f.os_Form = &app.CreateForm<Tos_Form>();
  f.NetForm = &app.CreateForm<TNetForm>();
  f.ToolBarForm = &app.CreateForm<TToolBarForm>();
  f.LogForm = &app.CreateForm<TLogForm>();
  f.FavForm = &app.CreateForm<TFavForm>();
  f.ViewForm = &app.CreateForm<TViewForm>();
  // A change of operating system in the OS dialog rebuilds everything that depends on the OS code:
  // restart commands, the plug-in tree and the tools menu.
  f.OSForm->OnSystemChanged = [] {
    Forms().mainform->UpdateRestartCommands();
    ReloadPluginsTree();
    LoadTools();
  };
}

int RunTweakManager() {
  TweakState& s = State();
  // The tick count taken here is subtracted in MainFormShow to give the start-up time in
  // milliseconds.
  s.startTick = GetTickCount();
  ui::Application& app = ui::App();
  app.SetTitle(kApplicationTitle);
  app.SetHelpFile("");
  shared::ActivateRunningCopy(kApplicationTitle, app.Handle());
  mutex();
  s.folders = CreateWorkFolders(ExecutablePath());
  LoadMessages(s.folders.programFolder, s.queryLanguage(), [] { ui::App().ProcessMessages(); });
  // The splash and messages come before the forms so later steps can report progress in the user's
  // language.
  CreateSplash();
  CreateForms();
  ApplyLanguage();
  app.Run();
  return 0;
}

void MainFormCreate(Tmainform& form) {
  State().registry = std::make_unique<sys::Registry>();
  LoadPassword();
  CheckStartupPassword();
}

void MainFormShow(Tmainform& form) {
  // The show handler may run again whenever the window is shown; the steps run only the first
  // time.
  if (g_shown) return;
  g_shown = true;
  std::exception_ptr error;
  try {
    StartUpSteps(form);
  } catch (...) {
    // The error is kept so that the splash is freed and the caption set before the application
    // reports it.
    error = std::current_exception();
  }
  FreeSplash();
  SetForegroundWindow(form.Handle());
  // Unsigned DWORD subtraction still gives the right span if the tick count wrapped in between.
  DWORD elapsed = GetTickCount() - State().startTick;
  form.SetCaption(form.Caption() + "  [ " + Message(65) + " " + std::to_string(elapsed) + " " + Message(66) + " ]");
  if (error) ui::App().HandleException(error);
}

void MainFormClose(Tmainform& form) {
  TreeNode* node = SelectedNode();
  // With autoapply on, the selected plug-in, but not a folder, is applied before the settings are
  // saved.
  if (SettingChecked("autoapply", false) && node && !node->data.IsFolder()) ApplyClick();
  SaveSettings();
  TweakState& s = State();
  // The INI objects are released only after SaveSettings has written through them.
  s.undoIndex.reset();
  s.settings.reset();
  s.objectNames.reset();
}

void MainTimer2(Tmainform& form) {
  // While the main window is not active the timer keeps firing.
  if (GetActiveWindow() != form.Handle()) return;
  // Disabled on the first tick that finds the main window active, so the tips are offered at most
  // once a run.
  form.Timer2->SetEnabled(false);
  const TweakState& s = State();
  if (ShowTipsNextTime() &&
      sys::FileExists(s.folders.languageFolder + "\\telquara_" + CurrentLanguage().Name() + ".lng"))
    ShowTips();
}

}  // namespace tweakmanager
