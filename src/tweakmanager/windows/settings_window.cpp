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

void RegisterAppPath(TweakManager& program) {
  sys::Registry registry(program.appPathsRoot);
  // Appended in place: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string here.
  std::string quoted = "\"";
  quoted += program.ExecutablePath();
  quoted += '"';
  // Convenience only: without the right to write the key the program runs as well.
  if (registry.OpenKey(program.appPathsKey, true)) (void)registry.WriteString("", quoted);
}

// The first start's actions: the snapshot of every plug-in, the application path, System Restore offered on
// XP, FirstRun recorded.
void RunFirstRunActions(TweakManager& program) {
  if (TSplash* splash = program.splash) splash->Progress(program.Message(64));
  ui::App().ProcessMessages();
  WriteFirstUndo(program);
  RegisterAppPath(program);
  if (program.osCode == "XP" && ui::CurrentDialogs().MessageDialog(program.Message(52), program.Message(9),
                                                                   MB_ICONQUESTION | MB_YESNO) == IDYES) {
    std::string restore = shared::ExpandEnvVars("%windir%\\system32\\restore\\rstrui.exe");
    if (!sys::CurrentLauncher().ShellExecute("", restore, "", "", SW_SHOWNORMAL))
      ReportFailure(program, 78, "\n" + restore);
  }
  // Recorded at once: a run that ends without SaveSettings must not take the snapshot again. SaveSettings
  // writes it again at close and tells of a failure then.
  (void)program.settingsFile->WriteBool(kPreference, "FirstRun", false);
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

void ApplyMainFonts(TweakManager& program, Tmainform& main, const std::array<ui::Font, 4>& fonts) {
  auto* pluginPanel = dynamic_cast<ui::Control*>(MainPart(program, "Panel1"));
  (pluginPanel ? pluginPanel : main.plugin_window)->SetFont(fonts[0]);
  main.PluginsTree->SetFont(fonts[1]);
  main.ScrollBox1->SetFont(fonts[2]);
  main.Panel4->SetFont(fonts[3]);
  main.ToolBar2->SetFont(fonts[3]);
}

// What the windows hold that the file keeps: the placements, the tree's path and the panel sizes.
void GatherWindowState(TweakManager& program, Tmainform& main) {
  TweakSettings& s = program.settings;
  s.placement = shared::CurrentPlacement(main);
  s.splitPos = main.PluginsTree->Width();
  // A window never opened keeps the place it would have had; one without a remembered place is made to tell.
  bool searchKnown = s.searchFormHeight && s.searchFormWidth && s.searchFormLeft && s.searchFormTop;
  if (program.forms.Form8.IfCreated() || !searchKnown) {
    RECT sr = NormalRect(*program.forms.Form8);
    s.searchFormHeight = sr.bottom - sr.top;
    s.searchFormWidth = sr.right - sr.left;
    s.searchFormLeft = sr.left;
    s.searchFormTop = sr.top;
  }
  if (program.forms.Form1.IfCreated() || !s.subjFormHeight || !s.subjFormWidth) {
    s.subjFormHeight = program.forms.Form1->Height();
    s.subjFormWidth = program.forms.Form1->Width();
  }
  s.subject = program.currentTheme;
  std::string path = GetTreePath(program.tree.model, SelectedNode(program));
  if (!path.empty()) s.lastPosition = path;
  s.languageFile = sys::ExtractFileName(program.Language().File().FileName());
  bool logKnown = s.logWindowWidth && s.logWindowLeft && s.logWindowTop;
  if (program.forms.LogForm.IfCreated() || !logKnown) {
    TLogForm& log = *program.forms.LogForm;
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
void ShowWindowSettings(TweakManager& program, Tmainform& main) {
  TweakSettings& s = program.settings;
  TSettForm* dialog = program.forms.SettForm.IfCreated();
  if (dialog) dialog->LoadSettings();

  ApplyMainFonts(program, main,
                 {FontOfText(s.fonts[0]), FontOfText(s.fonts[1]), FontOfText(s.fonts[2]), FontOfText(s.fonts[3])});
  PlaceMainWindow(s, main);
  if (TForm1* themes = program.forms.Form1.IfCreated()) PlaceThemeChooser(program, *themes);
  if (TForm8* search = program.forms.Form8.IfCreated()) PlaceSearchWindow(program, *search);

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
  for (const Filter& filter : filters) SetMirror(program, filter.menu, filter.button, filter.value);
  main.ScrollBox1->SetVisible(s.showInfo);

  program.currentTheme = s.rememberTheme ? s.subject : "";
  if (dialog) dialog->temaEdit->SetCaption(program.currentTheme);
  UpdateThemeCaption(program);

  SetMirror(program, "Rec", "recbutton", s.recordMode);
  if (dialog) dialog->recClick();

  SetMirror(program, "LogFile1", "", s.logEnabled);
  if (dialog) dialog->CheckBox3Click();
  if (s.logEnabled) WriteStartLine(program);

  SetMirror(program, "Showlogwindow1", "", s.showLogWindow);
  PlaceLogWindow(s, main);
  if (TLogForm* log = s.showLogWindow ? &*program.forms.LogForm : program.forms.LogForm.IfCreated()) {
    log->SetBounds(*s.logWindowLeft, *s.logWindowTop, *s.logWindowWidth, s.logWindowHeight);
    if (s.showLogWindow) log->Show();
  }
  SetLogWindowAlpha(program, s.logWindowAlpha);
}

// The rest of the settings into the main window: the panels, tool bars, search bar, themes bar, hint
// pauses, the tree's side and the expert mode (with the tool-bar choice of the file).
void ShowPanelSettings(TweakManager& program, Tmainform& main, const sys::IniSource& file) {
  const TweakSettings& s = program.settings;
  ShowPluginInfo(program, s.showPluginInfo);
  main.Memo1->SetHeight(InRange(s.pluginInfoHeight, main.Memo1->Height(), 0, 10000));
  SetMirror(program, "ShowToolbar1", "", s.showToolbar);
  main.ToolBar1->SetVisible(s.showToolbar);
  SetMirror(program, "ShowThemesPanel1", "", s.showThemesPanel);
  main.ToolBar2->SetVisible(s.showThemesPanel);
  SetMirror(program, "AllUsersmode1", "ToolButton16", s.allUsersMode);
  ApplyAutoApply(program, s.autoApply);
  SetMirror(program, "Showseachbar1", "", s.showSearchBar);
  main.Panel4->SetVisible(s.showSearchBar);
  ApplyThemesBarFlat(program, s.themesBarFlatButtons);
  AlignThemesPanel(program, s.themesBarPos);
  main.ScrollBox1->SetHeight(s.infoSplitterPos);
  ui::App().SetHintHidePause(s.hintHidePause);
  ui::App().SetHintPause(s.hintPause);
  AlignPluginsTree(program, s.treePosition);

  ApplyExpertMode(program, nullptr, file);
}

}  // namespace

void StartWithSettings(TweakManager& program) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!program.settingsFile || !main) return;
  // The file parsed once: some eighty keys through the profile functions would cost ~20 ms here.
  const sys::IniReader file(program.settingsFile->FileName());
  TweakSettings& s = program.settings;
  s = TweakSettings{};
  ReadSettingsFile(file, s);
  program.readingSettings = true;
  ShowWindowSettings(program, *main);
  if (s.firstRun) RunFirstRunActions(program);
  std::string firstUndo = program.undoIndex ? program.undoIndex->ReadString("main", "First_Undo", "") : "";
  main->Fisrt1->SetEnabled(!firstUndo.empty() && sys::FileExists(firstUndo));
  main->Prof->SetChecked(s.expertMode);
  if (s.showThemeSelector) program.forms.Form1->ShowModal();
  ShowPanelSettings(program, *main, file);
  program.readingSettings = false;
  program.settingsRead = true;
}

void SaveSettings(TweakManager& program) {
  Tmainform* main = program.forms.mainform.IfCreated();
  // A start-up that failed before the settings were read would write blank values over the file.
  if (!program.settingsFile || !main || !program.settingsRead) return;
  SavePassword(program);
  GatherWindowState(program, *main);
  program.settings.firstRun = false;
  const sys::IniReader current(program.settingsFile->FileName());
  if (!WriteSettingsFile(*program.settingsFile, current, program.settings))
    ReportFailure(program, 74, "\n" + program.settingsFile->FileName() + ": " + sys::ErrorText(GetLastError()));
}

void SelectLastPosition(TweakManager& program) {
  std::string path = program.settingsFile
                         ? program.settingsFile->ReadString(kPreference, "LastPosition", program.settings.lastPosition)
                         : program.settings.lastPosition;
  SelectTreePath(program, path);
}

void PlaceThemeChooser(TweakManager& program, TForm1& form) {
  const TweakSettings& s = program.settings;
  form.SetBounds(form.Left(), form.Top(), s.subjFormWidth.value_or(form.Width()),
                 s.subjFormHeight.value_or(form.Height()));
}

void PlaceSearchWindow(TweakManager& program, TForm8& form) {
  const TweakSettings& s = program.settings;
  form.SetBounds(s.searchFormLeft.value_or(form.Left()), s.searchFormTop.value_or(form.Top()),
                 s.searchFormWidth.value_or(form.Width()), s.searchFormHeight.value_or(form.Height()));
}

}  // namespace tweakmanager
