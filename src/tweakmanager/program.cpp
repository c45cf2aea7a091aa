/*
 * Builds the tweak manager. Every window slot is bound to the program when the forms are
 * constructed. The base class gets the title, the language prefix and both message tables, and
 * then AskMainDll runs. Destruction drops the undo history and its user before the windows. When a
 * window is first created, FormCreated prepares it from the program's state; the OS chooser also
 * gets a handler that refreshes the restart commands, the plug-in tree and the tools whenever the
 * system changes.
 */
#include "tweakmanager/program.h"

#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/tools_menu.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/model/messages.h"

namespace tweakmanager {

TweakForms::TweakForms(shared::ProgramBase& program)
    : mainform(program),
      EditForm(program),
      SubjForm(program),
      Form1(program),
      SettForm(program),
      EditObjectForm(program),
      FormTips(program),
      StatisticForm(program),
      Form3(program),
      Form7(program),
      addthemeform(program),
      Form8(program),
      Tooleditform(program),
      OSForm(program),
      os_Form(program),
      NetForm(program),
      ToolBarForm(program),
      LogForm(program),
      FavForm(program),
      ViewForm(program) {}

TweakManager::TweakManager()
    : ProgramBase(kApplicationTitle, kLanguagePrefix, DefaultMessages(), AddedMessages()), forms(*this) {
  AskMainDll();
}

TweakManager::~TweakManager() {
  // The history's user holds the main window's pop-up menu; the windows go before what they show.
  history.reset();
  undoUser.reset();
  DestroyForms();
}

void TweakManager::SetFolders(WorkFolders folders) {
  folders_ = std::move(folders);
  // The base class keeps only the program folder; the full set stays in folders_.
  SetFolder(folders_.programFolder);
}

void TweakManager::LoadFolderList() {
  // An existing registry object is reused, so every reader and writer shares one.
  if (!registry) registry = std::make_unique<sys::Registry>();
  systemFolders = ReadSystemFolders(*registry);
  shellFolders.Schedule();
}

void TweakManager::SettingsChanged() {
  // Only dialogs already created are refreshed; a window not yet made reads the settings when it
  // is created.
  if (TSettForm* dialog = forms.SettForm.IfCreated()) dialog->ShowSettings();
  if (TToolBarForm* bar = forms.ToolBarForm.IfCreated()) bar->ShowSettings();
}

void TweakManager::FormCreated(ui::Form& form) {
  if (auto* dialog = dynamic_cast<TSettForm*>(&form)) {
    dialog->LoadSettings();
    dialog->ApplyExpertMode(false);
  } else if (auto* bar = dynamic_cast<TToolBarForm*>(&form)) {
    bar->FillRows();
  } else if (auto* log = dynamic_cast<TLogForm*>(&form)) {
    // Saved bounds apply only when the width, left and top are all present; the height is used as
    // it is.
    if (settings.logWindowWidth && settings.logWindowLeft && settings.logWindowTop)
      log->SetBounds(*settings.logWindowLeft, *settings.logWindowTop, *settings.logWindowWidth,
                     settings.logWindowHeight);
    SetLogWindowAlpha(*this, settings.logWindowAlpha);
    if (!logLines.empty()) log->Memo1->SetLines(logLines);
  } else if (auto* themes = dynamic_cast<TForm1*>(&form)) {
    PlaceThemeChooser(*this, *themes);
  } else if (auto* search = dynamic_cast<TForm8*>(&form)) {
    PlaceSearchWindow(*this, *search);
  } else if (auto* os = dynamic_cast<TOSForm*>(&form)) {
    // A negative row (an OS code not in the list) leaves the radio group's selection unchanged.
    if (int row = OsCodeRow(osCode); row >= 0) os->RadioGroup1->SetItemIndex(row);
    os->OnSystemChanged = [this] {
      forms.mainform->UpdateRestartCommands();
      ReloadPluginsTree(*this);
      LoadTools(*this);
    };
  }
}

}  // namespace tweakmanager
