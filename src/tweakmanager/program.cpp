#include "tweakmanager/program.h"

#include <cstdint>

#include "maindll/maindll.h"
#include "sys/text.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/model/messages.h"

namespace tweakmanager {

bool IsKnownOsCode(const std::string& code) { return OsCodeRow(code) >= 0; }

int OsCodeRow(const std::string& code) {
  for (int i = 0; i < static_cast<int>(std::size(kOsCodes)); ++i)
    if (code == kOsCodes[i]) return i;
  return -1;
}

bool IsNtFamily(const std::string& code) {
  return code == "NT" || code == "2000" || code == "XP" || code == "2003";
}

TweakManager::TweakManager()
    : ProgramBase(kApplicationTitle, kLanguagePrefix, DefaultMessages(), AddedMessages()), forms(*this) {
  queryOs = [] {
    uint8_t nt = 0;
    return sys::AnsiToUtf8(getos(&nt));
  };
  queryLanguage = [] { return sys::AnsiToUtf8(get_lang_name()); };
}

TweakManager::~TweakManager() {
  // The history holds the main window's pop-up menu; the windows go before what they show.
  history.reset();
  DestroyForms();
}

void TweakManager::SetFolders(WorkFolders folders) {
  folders_ = std::move(folders);
  SetFolder(folders_.programFolder);
}

void TweakManager::SettingsChanged() {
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
    if (settings.logWindowWidth && settings.logWindowLeft && settings.logWindowTop)
      log->SetBounds(*settings.logWindowLeft, *settings.logWindowTop, *settings.logWindowWidth, settings.logWindowHeight);
    SetLogWindowAlpha(settings.logWindowAlpha);
    if (!logLines.empty()) log->Memo1->SetLines(logLines);
  } else if (auto* themes = dynamic_cast<TForm1*>(&form)) {
    PlaceThemeChooser(*themes);
  } else if (auto* search = dynamic_cast<TForm8*>(&form)) {
    PlaceSearchWindow(*search);
  } else if (auto* os = dynamic_cast<TOSForm*>(&form)) {
    if (int row = OsCodeRow(osCode); row >= 0) os->RadioGroup1->SetItemIndex(row);
    os->OnSystemChanged = [this] {
      forms.mainform->UpdateRestartCommands();
      ReloadPluginsTree();
      LoadTools();
    };
  }
}

}  // namespace tweakmanager
