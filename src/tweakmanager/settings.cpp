#include "tweakmanager/settings.h"

#include <algorithm>

#include "shared/expand_env_vars.h"
#include "shared/window_placement.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/model/password.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/splash.h"
#include "tweakmanager/model/work_folders.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
using shared::NormalRect;
using shared::OnScreen;

namespace {

constexpr const char* kFonts = "Fonts";
constexpr const char* kToolBarButtons = "ToolBarButtons";
constexpr const char* kSearchHistory = "Search_History";

void RegisterAppPath() {
  const TweakManager& p = Program();
  sys::Registry registry(p.appPathsRoot);
  // Appended in place: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string here.
  std::string quoted = "\"";
  quoted += ExecutablePath();
  quoted += '"';
  if (registry.OpenKey(p.appPathsKey, true)) registry.WriteString("", quoted);
}

void FirstRunActions() {
  TweakManager& p = Program();
  if (TSplash* splash = p.splash) splash->Progress(Message(64));
  ui::App().ProcessMessages();
  WriteFirstUndo();
  RegisterAppPath();
  if (p.osCode == "XP" && ui::CurrentDialogs().MessageDialog(Message(52), Message(9), MB_ICONQUESTION | MB_YESNO) == IDYES) {
    std::string restore = shared::ExpandEnvVars("%windir%\\system32\\restore\\rstrui.exe");
    if (!sys::CurrentLauncher().ShellExecute("", restore, "", "", SW_SHOWNORMAL))
      ui::ShowMessage(Message(78) + "\n" + restore);
  }
  // Recorded at once: a run that ends without SaveSettings must not take the snapshot again.
  p.settingsFile->WriteBool(kPreference, "FirstRun", false);
}

int InRange(const std::optional<int>& value, int fallback, int minimum, int maximum) {
  return value && *value >= minimum && *value <= maximum ? *value : fallback;
}

void ReadPlacement(const TweakSettings& s, Tmainform& main) {
  shared::StoredPlacement stored;
  if (s.saveScreenPos) {
    // A size no screen can use reads as absent.
    auto size = [](const std::optional<int>& value, int screen) {
      return value && *value >= 100 && *value <= 16 * screen ? value : std::nullopt;
    };
    stored = {size(s.height, GetSystemMetrics(SM_CYSCREEN)), size(s.width, GetSystemMetrics(SM_CXSCREEN)), s.screenX,
              s.screenY, s.windowState};
  }
  shared::ApplyWindowPlacement(
      main, stored, {.screenShare = kMainWindowScreenShare, .unusable = shared::PlacementRules::Unusable::kCentred});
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
  bool maximized = false;
  RECT r = NormalRect(main, &maximized);
  s.windowState = maximized ? 1 : 0;
  s.screenX = r.left;
  s.screenY = r.top;
  s.height = r.bottom - r.top;
  s.width = r.right - r.left;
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

}  // namespace

std::vector<SettingKey> SettingKeys(TweakSettings& s) {
  const char* p = kPreference;
  std::vector<SettingKey> keys = {
      {p, "FirstRun", &s.firstRun},
      {p, "ShowTips", &s.showTips},
      {p, "WindowState", &s.windowState},
      {p, "ScreenX", &s.screenX},
      {p, "ScreenY", &s.screenY},
      {p, "Height", &s.height},
      {p, "Width", &s.width},
      {p, "SaveScreenPos", &s.saveScreenPos},
      {p, "SplitPos", &s.splitPos},
      {p, "Col0Width", &s.columnWidths[0], 0, 10000},
      {p, "Col1Width", &s.columnWidths[1], 0, 10000},
      {p, "Col2Width", &s.columnWidths[2], 0, 10000},
      {p, "Col3Width", &s.columnWidths[3], 0, 10000},
      {p, "SearchForm_Height", &s.searchFormHeight, 50, 10000},
      {p, "SearchForm_Width", &s.searchFormWidth, 50, 10000},
      {p, "SearchForm_Left", &s.searchFormLeft},
      {p, "SearchForm_top", &s.searchFormTop},
      {p, "SubjForm_Height", &s.subjFormHeight, 50, 10000},
      {p, "SubjForm_Width", &s.subjFormWidth, 50, 10000},
      {p, "SearchOptionsVisible", &s.searchOptionsVisible},
      {p, "SearchDinamic", &s.searchDinamic},
      {p, "SearchCase", &s.searchCase},
      {p, "SearchInPlgName", &s.searchInPluginNames},
      {p, "SearchInParamName", &s.searchInParamNames},
      {p, "SearchInInfo", &s.searchInInfo},
      {p, "SearchInSource", &s.searchInSource},
      {kSearchHistory, "", &s.searchHistory},
      {p, "flag_only_new", &s.onlyNew},
      {p, "flag_only_favorites", &s.onlyFavorites},
      {p, "flag_only_danger", &s.hideDanger},
      {p, "flag_only_support", &s.onlySupported},
      {p, "flag_ShowInfo", &s.showInfo},
      {p, "subject", &s.subject},
      {p, "notpaths", &s.noPaths},
      {p, "LastPosition", &s.lastPosition},
      {p, "recmode", &s.recordMode},
      {p, "limitUndo", &s.limitUndo},
      {p, "limitCount", &s.limitCount, 1, 10000},
      {p, "newdays", &s.newDays, 0, 100000},
      {p, "langfile", &s.languageFile},
      {p, "showthemeselector", &s.showThemeSelector},
      {p, "showadvansedtree", &s.advancedTree},
      {p, "Remembertema", &s.rememberTheme},
      {p, "ProfMode", &s.expertMode},
      {p, "ConfirmShutdown", &s.confirmShutdown},
      {p, "Allusersmode", &s.allUsersMode},
      {p, "ShowToolbar", &s.showToolbar},
      {p, "ShowThemesPanel", &s.showThemesPanel},
      {p, "Autoapply", &s.autoApply},
      {p, "ConfirmSupport", &s.confirmSupport},
      {p, "ConfirmDanger", &s.confirmDanger},
      {p, "ExtPluginsEditor", &s.externalEditor},
      {p, "WriteLog", &s.logEnabled},
      {p, "WritingLog", &s.logWriting},
      {p, "ReadingLog", &s.logReading},
      {p, "ShowLogWindow", &s.showLogWindow},
      {p, "RestrictLogSize", &s.restrictLogSize},
      {p, "logsize", &s.logSize, 1, 1000000},
      {p, "ShowPluginInfo", &s.showPluginInfo},
      {p, "ShowSeachBar", &s.showSearchBar},
      {p, "LogWindowAlphaBlend", &s.logWindowAlpha, 0, 255},
      {p, "LogWindowHeight", &s.logWindowHeight, 20, 10000},
      {p, "LogWindowWidth", &s.logWindowWidth, 50, 20000},
      {p, "LogWindowScreenX", &s.logWindowLeft},
      {p, "LogWindowScreenY", &s.logWindowTop},
      {p, "ToolBarIconSize", &s.toolBarIconSize, 0, 2},
      {p, "CheckNewVer", &s.checkNewVersion},
      {p, "CheckNewVer_days", &s.checkNewVersionDays, 0, 8},
  };
  for (int i = 0; i < kToolBarControlCount; ++i) keys.push_back({kToolBarButtons, std::to_string(i), &s.toolBarButtons[i]});
  keys.push_back({p, "ThemesBarPos", &s.themesBarPos, 0, 3});
  keys.push_back({p, "ThemesBarFlatButtons", &s.themesBarFlatButtons});
  for (int i = 0; i < 4; ++i) keys.push_back({kFonts, std::to_string(i), &s.fonts[i]});
  keys.push_back({p, "InfoSplitterPos", &s.infoSplitterPos, 0, 10000});
  keys.push_back({p, "PluginInfoSplitterPosH", &s.pluginInfoHeight, 0, 10000});
  keys.push_back({p, "HintHidePause", &s.hintHidePause, 0, 1000000});
  keys.push_back({p, "HintPause", &s.hintPause, 0, 100000});
  keys.push_back({p, "UpdateUrl", &s.updateUrl});
  keys.push_back({p, "PluginsTree_pos", &s.treePosition, 0, 1});
  return keys;
}

void ReadSettingsFile(const sys::IniSource& file, TweakSettings& settings) {
  shared::ReadSettingKeys(file, SettingKeys(settings));
  // Any number but 1 is "Don't Limited".
  settings.limitUndo = settings.limitUndo == 1 ? 1 : 0;
}

void WriteSettingsFile(sys::IniFile& file, const sys::IniSource& current, const TweakSettings& settings) {
  TweakSettings stored = settings;
  stored.searchHistory = StorableHistory(settings.searchHistory);
  shared::WriteSettingKeys(file, SettingKeys(stored), &current);
}

std::string FontText(const ui::Font& font) {
  return font.name + "," + std::to_string(font.size) + "," + (font.bold ? "bold" : "") + "," +
         (font.italic ? "italic" : "");
}

void ApplyFontText(const std::string& text, ui::Font& font) {
  if (text.empty()) return;
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  parts.resize(std::max<size_t>(parts.size(), 4));
  font.name = parts[0].empty() ? "MS Sans Serif" : parts[0];
  int size = parts[1].empty() ? 8 : sys::StrToIntDef(sys::Trim(parts[1]), 8);
  font.size = size >= 1 && size <= 200 ? size : 8;
  font.bold = !parts[2].empty();
  font.italic = !parts[3].empty();
  font.underline = false;
}

ui::Font FontOfText(const std::string& text) {
  ui::Font font;
  ApplyFontText(text, font);
  return font;
}

std::vector<std::string> StorableHistory(const std::vector<std::string>& entries) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    if (entry.empty() || entry != sys::Trim(entry)) continue;
    if (entry.find('=') != std::string::npos || entry.front() == ';' || entry.front() == '[') continue;
    bool duplicate = false;
    for (const std::string& k : kept) duplicate = duplicate || sys::SameText(k, entry);
    if (!duplicate) kept.push_back(entry);
  }
  return kept;
}

void ReadSettings() {
  TweakManager& p = Program();
  Tmainform* mainForm = p.forms.mainform.IfCreated();
  if (!p.settingsFile || !mainForm) return;
  Tmainform& main = *mainForm;
  // The file parsed once: some eighty keys through the profile functions would cost ~20 ms here.
  const sys::IniReader file(p.settingsFile->FileName());
  TweakSettings& s = p.settings;
  s = TweakSettings{};
  ReadSettingsFile(file, s);
  p.readingSettings = true;
  TSettForm* dialog = p.forms.SettForm.IfCreated();
  if (dialog) dialog->LoadSettings();

  ApplyMainFonts(main, {FontOfText(s.fonts[0]), FontOfText(s.fonts[1]), FontOfText(s.fonts[2]), FontOfText(s.fonts[3])});
  ReadPlacement(s, main);
  if (TForm1* themes = p.forms.Form1.IfCreated()) PlaceThemeChooser(*themes);
  if (TForm8* search = p.forms.Form8.IfCreated()) PlaceSearchWindow(*search);

  struct Filter {
    bool value;
    const char* menu;
    const char* button;
  };
  const Filter filters[] = {
      {s.onlySupported, "show_only_support", "ToolButton10"}, {s.showInfo, "ShowInfo", "ToolButton3"},
      {s.onlyNew, "show_only_new", "ToolButton8"},           {s.onlyFavorites, "show_only_favorites", "ToolButton7"},
      {s.hideDanger, "show_only_danger", "ToolButton9"},     {s.noPaths, "notpath", "ToolButton12"},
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

  if (s.firstRun) FirstRunActions();
  std::string firstUndo = p.undoIndex ? p.undoIndex->ReadString("main", "First_Undo", "") : "";
  main.Fisrt1->SetEnabled(!firstUndo.empty() && sys::FileExists(firstUndo));

  main.Prof->SetChecked(s.expertMode);
  if (s.showThemeSelector) p.forms.Form1->ShowModal();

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
  WriteSettingsFile(*p.settingsFile, current, p.settings);
}

void SelectLastPosition() {
  const TweakManager& p = Program();
  std::string path = p.settingsFile ? p.settingsFile->ReadString(kPreference, "LastPosition", p.settings.lastPosition)
                                    : p.settings.lastPosition;
  SelectTreePath(path);
}

void PlaceThemeChooser(TForm1& form) {
  const TweakSettings& s = Settings();
  form.SetBounds(form.Left(), form.Top(), s.subjFormWidth.value_or(form.Width()), s.subjFormHeight.value_or(form.Height()));
}

void PlaceSearchWindow(TForm8& form) {
  const TweakSettings& s = Settings();
  form.SetBounds(s.searchFormLeft.value_or(form.Left()), s.searchFormTop.value_or(form.Top()),
                 s.searchFormWidth.value_or(form.Width()), s.searchFormHeight.value_or(form.Height()));
}

}  // namespace tweakmanager
