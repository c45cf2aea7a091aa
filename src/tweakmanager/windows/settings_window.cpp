#include "tweakmanager/windows/settings_window.h"

#include <algorithm>

#include "shared/expand_env_vars.h"
#include "shared/window_placement.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/undo_commands.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/password_prompt.h"
#include "tweakmanager/windows/splash.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
using shared::NormalRect;
using shared::OnScreen;

namespace {

void RegisterAppPath() {
  const TweakManager& p = Program();
  sys::Registry registry(p.appPathsRoot);
  // Appended in place: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string here.
  std::string quoted = "\"";
  quoted += Program().ExecutablePath();
  quoted += '"';
  // Convenience only: without the right to write the key the program runs as well.
  if (registry.OpenKey(p.appPathsKey, true)) (void)registry.WriteString("", quoted);
}

// The first start's actions: the snapshot of every plug-in, the application path, System Restore offered on
// XP, FirstRun recorded.
void RunFirstRunActions(TweakManager& p) {
  if (TSplash* splash = p.splash) splash->Progress(Message(64));
  ui::App().ProcessMessages();
  WriteFirstUndo();
  RegisterAppPath();
  if (p.osCode == "XP" &&
      ui::CurrentDialogs().MessageDialog(Message(52), Message(9), MB_ICONQUESTION | MB_YESNO) == IDYES) {
    std::string restore = shared::ExpandEnvVars("%windir%\\system32\\restore\\rstrui.exe");
    if (!sys::CurrentLauncher().ShellExecute("", restore, "", "", SW_SHOWNORMAL)) ReportFailure(78, "\n" + restore);
  }
  // Recorded at once: a run that ends without SaveSettings must not take the snapshot again. SaveSettings
  // writes it again at close and tells of a failure then.
  (void)p.settingsFile->WriteBool(kPreference, "FirstRun", false);
}

int InRange(const std::optional<int>& value, int fallback, int minimum, int maximum) {
  return value && *value >= minimum && *value <= maximum ? *value : fallback;
}

void PlaceMainWindow(const TweakSettings& s, Tmainform& main) {
  shared::ApplyWindowPlacement(main, s.saveScreenPos ? s.placement : shared::StoredPlacement{}, kMainWindowPlacement);
  int width = main.Width();
  main.PluginsTree->SetWidth(s.saveScreenPos ? InRange(s.splitPos, width / 2, 0, width) : width / 2);
}

// The log window's place: the file's, or under the main window at its width.
void PlaceLogWindow(TweakSettings& s, const Tmainform& main) {
  s.logWindowWidth = InRange(s.logWindowWidth, main.Width(), 50, 20000);
  s.logWindowLeft = s.logWindowLeft.value_or(main.Left());
  s.logWindowTop = s.logWindowTop.value_or(main.Top() + main.Height() + 2);
  RECT r{*s.logWindowLeft, *s.logWindowTop, *s.logWindowLeft + *s.logWindowWidth, *s.logWindowTop + s.logWindowHeight};
  if (!OnScreen(r)) {
    s.logWindowLeft = main.Left();
    s.logWindowTop = main.Top();
  }
}

void ApplyMainFonts(Tmainform& main, const std::array<ui::Font, 4>& fonts) {
  auto* pluginPanel = dynamic_cast<ui::Control*>(MainPart("Panel1"));
  (pluginPanel ? pluginPanel : main.plugin_window)->SetFont(fonts[0]);
  main.PluginsTree->SetFont(fonts[1]);
  main.ScrollBox1->SetFont(fonts[2]);
  main.Panel4->SetFont(fonts[3]);
  main.ToolBar2->SetFont(fonts[3]);
}

// What the windows hold that the file keeps: the placements, the tree's path and the panel sizes.
void GatherWindowState(TweakManager& p, Tmainform& main) {
  TweakSettings& s = p.settings;
  s.placement = shared::CurrentPlacement(main);
  s.splitPos = main.PluginsTree->Width();
  // A window never opened keeps the place it would have had; one without a remembered place is made to tell.
  bool searchKnown = s.searchFormHeight && s.searchFormWidth && s.searchFormLeft && s.searchFormTop;
  if (p.forms.Form8.IfCreated() || !searchKnown) {
    RECT sr = NormalRect(*p.forms.Form8);
    s.searchFormHeight = sr.bottom - sr.top;
    s.searchFormWidth = sr.right - sr.left;
    s.searchFormLeft = sr.left;
    s.searchFormTop = sr.top;
  }
  if (p.forms.Form1.IfCreated() || !s.subjFormHeight || !s.subjFormWidth) {
    s.subjFormHeight = p.forms.Form1->Height();
    s.subjFormWidth = p.forms.Form1->Width();
  }
  s.subject = p.currentTheme;
  std::string path = GetTreePath(p.tree.model, SelectedNode());
  if (!path.empty()) s.lastPosition = path;
  s.languageFile = sys::ExtractFileName(CurrentLanguage().File().FileName());
  bool logKnown = s.logWindowWidth && s.logWindowLeft && s.logWindowTop;
  if (p.forms.LogForm.IfCreated() || !logKnown) {
    TLogForm& log = *p.forms.LogForm;
    s.logWindowHeight = log.Height();
    s.logWindowWidth = log.Width();
    s.logWindowLeft = log.Left();
    s.logWindowTop = log.Top();
  }
  s.infoSplitterPos = main.ScrollBox1->Height();
  s.pluginInfoHeight = main.Memo1->Height();
}

// The settings into the windows, in the order the start gives them: the settings dialog when it exists,
// fonts, placements, filters, theme, record and log switches, the log window.
void ShowWindowSettings(TweakManager& p, Tmainform& main) {
  TweakSettings& s = p.settings;
  TSettForm* dialog = p.forms.SettForm.IfCreated();
  if (dialog) dialog->LoadSettings();

  ApplyMainFonts(main,
                 {FontOfText(s.fonts[0]), FontOfText(s.fonts[1]), FontOfText(s.fonts[2]), FontOfText(s.fonts[3])});
  PlaceMainWindow(s, main);
  if (TForm1* themes = p.forms.Form1.IfCreated()) PlaceThemeChooser(*themes);
  if (TForm8* search = p.forms.Form8.IfCreated()) PlaceSearchWindow(*search);

  struct Filter {
    bool value;
    const char* menu;
    const char* button;
  };
  const Filter filters[] = {
      {s.onlySupported, "show_only_support", "ToolButton10"},
      {s.showInfo, "ShowInfo", "ToolButton3"},
      {s.onlyNew, "show_only_new", "ToolButton8"},
      {s.onlyFavorites, "show_only_favorites", "ToolButton7"},
      {s.hideDanger, "show_only_danger", "ToolButton9"},
      {s.noPaths, "notpath", "ToolButton12"},
  };
  for (const Filter& filter : filters) SetMirror(filter.menu, filter.button, filter.value);
  main.ScrollBox1->SetVisible(s.showInfo);

  p.currentTheme = s.rememberTheme ? s.subject : "";
  if (dialog) dialog->temaEdit->SetCaption(p.currentTheme);
  UpdateThemeCaption();

  SetMirror("Rec", "recbutton", s.recordMode);
  if (dialog) dialog->recClick();

  SetMirror("LogFile1", "", s.logEnabled);
  if (dialog) dialog->CheckBox3Click();
  if (s.logEnabled) WriteStartLine();

  SetMirror("Showlogwindow1", "", s.showLogWindow);
  PlaceLogWindow(s, main);
  if (TLogForm* log = s.showLogWindow ? &*p.forms.LogForm : p.forms.LogForm.IfCreated()) {
    log->SetBounds(*s.logWindowLeft, *s.logWindowTop, *s.logWindowWidth, s.logWindowHeight);
    if (s.showLogWindow) log->Show();
  }
  SetLogWindowAlpha(s.logWindowAlpha);
}

// The rest of the settings into the main window: the panels, tool bars, search bar, themes bar, hint
// pauses, the tree's side and the expert mode (with the tool-bar choice of the file).
void ShowPanelSettings(TweakManager& p, Tmainform& main, const sys::IniSource& file) {
  const TweakSettings& s = p.settings;
  ShowPluginInfo(s.showPluginInfo);
  main.Memo1->SetHeight(InRange(s.pluginInfoHeight, main.Memo1->Height(), 0, 10000));
  SetMirror("ShowToolbar1", "", s.showToolbar);
  main.ToolBar1->SetVisible(s.showToolbar);
  SetMirror("ShowThemesPanel1", "", s.showThemesPanel);
  main.ToolBar2->SetVisible(s.showThemesPanel);
  SetMirror("AllUsersmode1", "ToolButton16", s.allUsersMode);
  ApplyAutoApply(s.autoApply);
  SetMirror("Showseachbar1", "", s.showSearchBar);
  main.Panel4->SetVisible(s.showSearchBar);
  ApplyThemesBarFlat(s.themesBarFlatButtons);
  AlignThemesPanel(s.themesBarPos);
  main.ScrollBox1->SetHeight(s.infoSplitterPos);
  ui::App().SetHintHidePause(s.hintHidePause);
  ui::App().SetHintPause(s.hintPause);
  AlignPluginsTree(s.treePosition);

  ApplyExpertMode(nullptr, file);
}

}  // namespace

void StartWithSettings() {
  TweakManager& p = Program();
  Tmainform* main = p.forms.mainform.IfCreated();
  if (!p.settingsFile || !main) return;
  // The file parsed once: some eighty keys through the profile functions would cost ~20 ms here.
  const sys::IniReader file(p.settingsFile->FileName());
  TweakSettings& s = p.settings;
  s = TweakSettings{};
  ReadSettingsFile(file, s);
  p.readingSettings = true;
  ShowWindowSettings(p, *main);
  if (s.firstRun) RunFirstRunActions(p);
  std::string firstUndo = p.undoIndex ? p.undoIndex->ReadString("main", "First_Undo", "") : "";
  main->Fisrt1->SetEnabled(!firstUndo.empty() && sys::FileExists(firstUndo));
  main->Prof->SetChecked(s.expertMode);
  if (s.showThemeSelector) p.forms.Form1->ShowModal();
  ShowPanelSettings(p, *main, file);
  p.readingSettings = false;
  p.settingsRead = true;
}

void SaveSettings() {
  TweakManager& p = Program();
  Tmainform* main = p.forms.mainform.IfCreated();
  // A start-up that failed before the settings were read would write blank values over the file.
  if (!p.settingsFile || !main || !p.settingsRead) return;
  SavePassword();
  GatherWindowState(p, *main);
  p.settings.firstRun = false;
  const sys::IniReader current(p.settingsFile->FileName());
  if (!WriteSettingsFile(*p.settingsFile, current, p.settings))
    ReportFailure(74, "\n" + p.settingsFile->FileName() + ": " + sys::ErrorText(GetLastError()));
}

void SelectLastPosition() {
  const TweakManager& p = Program();
  std::string path = p.settingsFile ? p.settingsFile->ReadString(kPreference, "LastPosition", p.settings.lastPosition)
                                    : p.settings.lastPosition;
  SelectTreePath(path);
}

void PlaceThemeChooser(TForm1& form) {
  const TweakSettings& s = Settings();
  form.SetBounds(form.Left(), form.Top(), s.subjFormWidth.value_or(form.Width()),
                 s.subjFormHeight.value_or(form.Height()));
}

void PlaceSearchWindow(TForm8& form) {
  const TweakSettings& s = Settings();
  form.SetBounds(s.searchFormLeft.value_or(form.Left()), s.searchFormTop.value_or(form.Top()),
                 s.searchFormWidth.value_or(form.Width()), s.searchFormHeight.value_or(form.Height()));
}

}  // namespace tweakmanager
