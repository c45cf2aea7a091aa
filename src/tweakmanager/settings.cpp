#include "tweakmanager/settings.h"

#include <cfenv>
#include <cmath>

#include "shared/expand_env_vars.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/main_tree.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"
#include "tweakmanager/settform.h"
#include "tweakmanager/splash.h"
#include "tweakmanager/startup.h"
#include "tweakmanager/tweak_state.h"
#include "tweakmanager/work_folders.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

constexpr const char* kFonts = "Fonts";
constexpr const char* kToolBarButtons = "ToolBarButtons";
constexpr const char* kSearchHistory = "Search_History";

// Halves to even, as the class library rounds.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

class Reader {
 public:
  explicit Reader(const sys::IniSource& file) : file_(file) {}
  bool Bool(const char* key, bool fallback) const { return file_.ReadBool(kPreference, key, fallback); }
  int Int(const char* key, int fallback) const {
    int64_t value = file_.ReadInteger(kPreference, key, fallback);
    return value < INT32_MIN || value > INT32_MAX ? fallback : static_cast<int>(value);
  }
  // An integer within minimum..maximum; anything else gives the fallback.
  int Range(const char* key, int fallback, int minimum, int maximum) const {
    int value = Int(key, fallback);
    return value < minimum || value > maximum ? fallback : value;
  }
  std::string Text(const char* key, const std::string& fallback) const {
    return file_.ReadString(kPreference, key, fallback);
  }

 private:
  const sys::IniSource& file_;
};

std::string StartLine() {
  wchar_t date[128] = {}, time[128] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 128);
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 128);
  return "----------- Tweak Manager started at " + sys::Narrow(date) + " " + sys::Narrow(time) +
         "----------------------------------";
}

void RegisterAppPath() {
  const SettingsState& st = Settings();
  sys::Registry registry(st.appPathsRoot);
  // Appended in place: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string here.
  std::string quoted = "\"";
  quoted += ExecutablePath();
  quoted += '"';
  if (registry.OpenKey(st.appPathsKey, true)) registry.WriteString("", quoted);
}

void FirstRunActions() {
  TweakState& s = State();
  if (TSplash* splash = Splash()) splash->Progress(Message(64));
  ui::App().ProcessMessages();
  WriteFirstUndo();
  RegisterAppPath();
  if (s.osCode == "XP" && ui::CurrentDialogs().MessageDialog(Message(52), Message(9), MB_ICONQUESTION | MB_YESNO) == IDYES) {
    std::string restore = shared::ExpandEnvVars("%windir%\\system32\\restore\\rstrui.exe");
    if (!sys::CurrentLauncher().ShellExecute("", restore, "", "", SW_SHOWNORMAL))
      ui::ShowMessage("System Restore could not be started:\n" + restore);
  }
  // Recorded at once: a run that ends without SaveSettings must not take the snapshot again.
  s.settings->WriteBool(kPreference, "FirstRun", false);
}

// Whether the rectangle shows at least partly on the desktop.
bool OnScreen(const RECT& r) {
  RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  desktop.right = desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  desktop.bottom = desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT both{};
  return IntersectRect(&both, &r, &desktop);
}

void ReadPlacement(const Reader& r, Tmainform& main, bool remembered) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  RECT d = DefaultPlacement(sw, sh);
  int width = d.right - d.left, height = d.bottom - d.top;
  int left = d.left, top = d.top, split = width / 2;
  bool maximized = false;
  if (remembered) {
    height = r.Range("Height", RoundEven(sh * 0.8), 100, 16 * sh);
    width = r.Range("Width", RoundEven(sw * 0.8), 100, 16 * sw);
    left = r.Int("ScreenX", RoundEven(sw / 2.0 - width / 2.0));
    top = r.Int("ScreenY", RoundEven(sh / 2.0 - height / 2.0));
    RECT placed{left, top, left + width, top + height};
    if (!OnScreen(placed)) {
      left = RoundEven(sw / 2.0 - width / 2.0);
      top = RoundEven(sh / 2.0 - height / 2.0);
    }
    split = r.Range("SplitPos", width / 2, 0, width);
    maximized = r.Int("Windowstate", 0) == 1;
  }
  main.SetWindowState(ui::WindowState::Normal);
  main.SetBounds(left, top, width, height);
  main.PluginsTree->SetWidth(split);
  if (maximized) main.SetWindowState(ui::WindowState::Maximized);
}

void SetForm(ui::Form* form, const Reader& r, const char* heightKey, const char* widthKey, const char* leftKey,
             const char* topKey) {
  if (!form) return;
  int height = r.Range(heightKey, form->Height(), 50, 10000);
  int width = r.Range(widthKey, form->Width(), 50, 10000);
  int left = leftKey ? r.Int(leftKey, form->Left()) : form->Left();
  int top = topKey ? r.Int(topKey, form->Top()) : form->Top();
  form->SetBounds(left, top, width, height);
}

RECT NormalRect(const ui::Form& form, bool* maximized = nullptr) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(form.Handle(), &placement);
  if (maximized) *maximized = placement.showCmd == SW_SHOWMAXIMIZED || IsZoomed(form.Handle());
  return placement.rcNormalPosition;
}

void ReadSearch(const sys::IniSource& file, const Reader& r) {
  SearchSettings& search = Settings().search;
  search.dinamic = r.Bool("SearchDinamic", false);
  search.caseSensitive = r.Bool("SearchCase", false);
  search.inPluginNames = r.Bool("SearchInPlgName", true);
  search.inParamNames = r.Bool("SearchInParamName", true);
  search.inDescriptions = r.Bool("SearchInInfo", true);
  search.inSources = r.Bool("SearchInSource", true);
  search.optionsVisible = r.Bool("SearchOptionsVisible", true);
  const int defaults[4] = {300, 80, 100, 250};
  for (int i = 0; i < 4; ++i)
    search.colWidths[i] = r.Range(("Col" + std::to_string(i) + "Width").c_str(), defaults[i], 0, 10000);
  search.history = file.ReadSection(kSearchHistory);
}

}  // namespace

SettingsState& Settings() {
  static SettingsState state;
  return state;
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

RECT DefaultPlacement(int screenWidth, int screenHeight) {
  int height = RoundEven(screenHeight * 0.8);
  int width = RoundEven(screenWidth * 0.8);
  int left = RoundEven(screenWidth / 2.0 - width / 2.0);
  int top = RoundEven(screenHeight / 2.0 - height / 2.0);
  return RECT{left, top, left + width, top + height};
}

void ReadSettings() {
  TweakState& s = State();
  TweakForms& forms = Forms();
  if (!s.settings || !forms.SettForm || !forms.mainform) return;
  // The file parsed once: some eighty keys through the profile functions would cost ~20 ms here.
  const sys::IniReader file(s.settings->FileName());
  TSettForm& f = *forms.SettForm;
  Tmainform& main = *forms.mainform;
  SettingsState& st = Settings();
  Reader r(file);
  st.readingSettings = true;

  // Fonts.
  for (int i = 0; i < 4; ++i) {
    std::string text = file.ReadString(kFonts, std::to_string(i), "");
    f.FontEdit(i)->SetCaption(text);
    ui::Font font = f.FontLabel(i)->GetFont();
    ApplyFontText(text, font);
    if (!text.empty()) f.FontLabel(i)->SetFont(font);
  }
  auto* pluginPanel = dynamic_cast<ui::Control*>(MainPart("Panel1"));
  (pluginPanel ? pluginPanel : main.plugin_window)->SetFont(f.Label3->GetFont());
  main.PluginsTree->SetFont(f.Label14->GetFont());
  main.ScrollBox1->SetFont(f.Label15->GetFont());
  main.Panel4->SetFont(f.Label16->GetFont());
  main.ToolBar2->SetFont(f.Label16->GetFont());

  f.Tipsbox->SetChecked(r.Bool("ShowTips", true));
  f.CheckBox1->SetChecked(r.Bool("SaveScreenPos", true));
  ReadPlacement(r, main, f.CheckBox1->Checked());

  SetForm(forms.Form1, r, "SubjForm_Height", "SubjForm_Width", nullptr, nullptr);
  SetForm(forms.Form8, r, "SearchForm_Height", "SearchForm_Width", "SearchForm_left", "SearchForm_top");
  ReadSearch(file, r);

  struct Filter {
    const char* key;
    bool fallback;
    ui::CheckBox* box;
    const char* menu;
    const char* button;
  };
  const Filter filters[] = {
      {"flag_only_support", true, f.support, "show_only_support", "ToolButton10"},
      {"flag_ShowInfo", true, f.showinfo, "ShowInfo", "ToolButton3"},
      {"flag_only_new", false, f.newBox, "show_only_new", "ToolButton8"},
      {"flag_only_favorites", false, f.favorites, "show_only_favorites", "ToolButton7"},
      {"flag_only_danger", false, f.danger, "show_only_danger", "ToolButton9"},
      {"notpaths", false, f.nopaths, "notpath", "ToolButton12"},
  };
  for (const Filter& filter : filters) {
    filter.box->SetChecked(r.Bool(filter.key, filter.fallback));
    SetMirror(filter.menu, filter.button, filter.box->Checked());
  }
  main.ScrollBox1->SetVisible(f.showinfo->Checked());

  f.CheckBox2->SetChecked(r.Bool("Remembertema", true));
  st.currentTheme = f.CheckBox2->Checked() ? r.Text("subject", "") : "";
  f.temaEdit->SetCaption(st.currentTheme);
  UpdateThemeCaption();

  s.recordMode = r.Bool("recmode", true);
  f.rec->SetChecked(s.recordMode);
  SetMirror("Rec", "recbutton", s.recordMode);
  f.SpinEdit1->SetValue(r.Range("newdays", 7, 0, 100000));
  f.TabSheet3Show();
  f.ComboBox1->SetItemIndex(r.Int("limitUndo", 1) == 1 ? 1 : 0);
  f.SpinEdit2->SetValue(r.Range("limitCount", 20, 1, 10000));
  f.recClick();

  s.logWriting = r.Bool("WritingLog", true);
  s.logReading = r.Bool("ReadingLog", true);
  s.logEnabled = r.Bool("WriteLog", true);
  f.CheckBox9->SetChecked(s.logWriting);
  f.CheckBox8->SetChecked(s.logReading);
  f.CheckBox3->SetChecked(s.logEnabled);
  SetMirror("LogFile1", "", s.logEnabled);
  f.CheckBox3Click();
  if (s.logEnabled) WriteLog(StartLine());

  f.CheckBox4->SetChecked(r.Bool("ShowLogWindow", false));
  SetMirror("Showlogwindow1", "", f.CheckBox4->Checked());
  if (TLogForm* log = forms.LogForm) {
    int height = r.Range("LogWindowHeight", 80, 20, 10000);
    int width = r.Range("LogWindowWidth", main.Width(), 50, 20000);
    int left = r.Int("LogWindowScreenX", main.Left());
    int top = r.Int("LogWindowScreenY", main.Top() + main.Height() + 2);
    if (!OnScreen(RECT{left, top, left + width, top + height})) {
      left = main.Left();
      top = main.Top();
    }
    log->SetBounds(left, top, width, height);
    if (f.CheckBox4->Checked()) log->Show();
  }

  f.CheckBox5->SetChecked(r.Bool("RestrictLogSize", true));
  f.SpinEdit3->SetValue(r.Range("logsize", 500, 1, 1000000));
  f.TrackBar1->SetPosition(r.Range("LogWindowAlphaBlend", 255, 0, 255));
  f.TrackBar1Change();

  if (r.Bool("FirstRun", true)) FirstRunActions();
  std::string firstUndo = s.undoIndex ? s.undoIndex->ReadString("main", "First_Undo", "") : "";
  main.Fisrt1->SetEnabled(!firstUndo.empty() && sys::FileExists(firstUndo));

  f.RunTheme->SetChecked(r.Bool("showthemeselector", false));
  main.Prof->SetChecked(r.Bool("ProfMode", false));
  if (f.RunTheme->Checked() && forms.Form1) forms.Form1->ShowModal();

  f.CheckBox7->SetChecked(r.Bool("ShowPluginInfo", true));
  ShowPluginInfo(f.CheckBox7->Checked());
  main.Memo1->SetHeight(r.Range("PluginInfoSplitterPosH", main.Memo1->Height(), 0, 10000));
  f.treeadv->SetChecked(r.Bool("showadvansedtree", true));
  f.Shutdown->SetChecked(r.Bool("ConfirmShutdown", true));
  f.confirm_support->SetChecked(r.Bool("ConfirmSupport", true));
  f.confirm_danger->SetChecked(r.Bool("ConfirmDanger", true));
  f.showtoolbar->SetChecked(r.Bool("ShowToolbar", true));
  SetMirror("ShowToolbar1", "", f.showtoolbar->Checked());
  main.ToolBar1->SetVisible(f.showtoolbar->Checked());
  f.Showthemespanel->SetChecked(r.Bool("ShowThemesPanel", false));
  SetMirror("ShowThemesPanel1", "", f.Showthemespanel->Checked());
  main.ToolBar2->SetVisible(f.Showthemespanel->Checked());
  s.allUsersMode = r.Bool("AllUsersmode", false);
  SetMirror("AllUsersmode1", "ToolButton16", s.allUsersMode);
  f.autoapply->SetChecked(r.Bool("Autoapply", false));
  ApplyAutoApply(f.autoapply->Checked());
  f.ExtPluginEditor->SetCaption(r.Text("ExtPluginsEditor", ""));
  f.CheckBox6->SetChecked(r.Bool("ShowSeachBar", true));
  SetMirror("Showseachbar1", "", f.CheckBox6->Checked());
  main.Panel4->SetVisible(f.CheckBox6->Checked());
  if (TToolBarForm* bar = forms.ToolBarForm) bar->ComboBox1->SetItemIndex(r.Range("ToolBarIconSize", 2, 0, 2));
  f.CheckBox10->SetChecked(r.Bool("CheckNewVer", false));
  f.ComboBox2->SetItemIndex(r.Range("CheckNewVer_days", 4, 0, f.ComboBox2->Count() - 1));
  f.CheckBox11->SetChecked(r.Bool("ThemesBarFlatButtons", true));
  f.CheckBox11Click();
  f.ComboBox3->SetItemIndex(r.Range("ThemesBarPos", 2, 0, 3));
  f.ComboBox3Change();
  main.ScrollBox1->SetHeight(r.Range("InfoSplitterPos", 147, 0, 10000));
  f.SpinEdit5->SetValue(r.Range("HintHidePause", 2500, 0, 1000000));
  f.SpinEdit4->SetValue(r.Range("HintPause", 500, 0, 100000));
  ui::App().SetHintHidePause(f.SpinEdit5->Value());
  ui::App().SetHintPause(f.SpinEdit4->Value());
  f.Edit5->SetCaption(r.Text("UpdateUrl", kDefaultUpdateUrl));
  f.ComboBox4->SetItemIndex(r.Range("PluginsTree_pos", 0, 0, 1));
  f.ComboBox4Change();
  st.lastPosition = r.Text("LastPosition", "");

  ApplyExpertMode(nullptr);
  st.readingSettings = false;
}

void SaveSettings() {
  TweakState& s = State();
  TweakForms& forms = Forms();
  if (!s.settings || !forms.SettForm || !forms.mainform) return;
  sys::IniFile& file = *s.settings;
  TSettForm& f = *forms.SettForm;
  Tmainform& main = *forms.mainform;
  SettingsState& st = Settings();
  auto put = [&](const char* key, const std::string& value) { file.WriteString(kPreference, key, value); };
  auto putInt = [&](const char* key, int64_t value) { file.WriteInteger(kPreference, key, value); };
  auto putBool = [&](const char* key, bool value) { file.WriteBool(kPreference, key, value); };

  putBool("FirstRun", false);
  putBool("ShowTips", f.Tipsbox->Checked());
  bool maximized = false;
  RECT r = NormalRect(main, &maximized);
  putInt("WindowState", maximized ? 1 : 0);
  putInt("ScreenX", r.left);
  putInt("ScreenY", r.top);
  putInt("Height", r.bottom - r.top);
  putInt("Width", r.right - r.left);
  putBool("SaveScreenPos", f.CheckBox1->Checked());
  putInt("SplitPos", main.PluginsTree->Width());
  const SearchSettings& search = st.search;
  for (int i = 0; i < 4; ++i) putInt(("Col" + std::to_string(i) + "Width").c_str(), search.colWidths[i]);

  if (forms.Form8) {
    RECT sr = NormalRect(*forms.Form8);
    putInt("SearchForm_Height", sr.bottom - sr.top);
    putInt("SearchForm_Width", sr.right - sr.left);
    putInt("SearchForm_Left", sr.left);
    putInt("SearchForm_top", sr.top);
  }
  if (forms.Form1) {
    putInt("SubjForm_Height", forms.Form1->Height());
    putInt("SubjForm_Width", forms.Form1->Width());
  }
  putBool("SearchOptionsVisible", search.optionsVisible);
  putBool("SearchDinamic", search.dinamic);
  putBool("SearchCase", search.caseSensitive);
  putBool("SearchInPlgName", search.inPluginNames);
  putBool("SearchInParamName", search.inParamNames);
  putBool("SearchInInfo", search.inDescriptions);
  putBool("SearchInSource", search.inSources);

  file.EraseSection(kSearchHistory);
  for (const std::string& entry : StorableHistory(search.history)) file.WriteString(kSearchHistory, entry, "");

  putBool("flag_only_new", f.newBox->Checked());
  putBool("flag_only_favorites", f.favorites->Checked());
  putBool("flag_only_danger", f.danger->Checked());
  putBool("flag_only_support", f.support->Checked());
  putBool("flag_ShowInfo", f.showinfo->Checked());
  put("subject", st.currentTheme);
  putBool("notpaths", f.nopaths->Checked());
  std::string path = Forms().mainform ? GetTreePath(TreeModel(), SelectedNode()) : "";
  put("LastPosition", path.empty() ? st.lastPosition : path);
  putBool("recmode", s.recordMode);
  putInt("limitUndo", f.ComboBox1->ItemIndex());
  putInt("limitCount", f.SpinEdit2->Value());
  putInt("newdays", f.SpinEdit1->Value());

  put("langfile", sys::ExtractFileName(CurrentLanguage().File().FileName()));
  putBool("showthemeselector", f.RunTheme->Checked());
  putBool("showadvansedtree", f.treeadv->Checked());
  putBool("Remembertema", f.CheckBox2->Checked());
  putBool("ProfMode", main.Prof->Checked());
  putBool("ConfirmShutdown", f.Shutdown->Checked());
  putBool("Allusersmode", s.allUsersMode);
  putBool("ShowToolbar", f.showtoolbar->Checked());
  putBool("ShowThemesPanel", f.Showthemespanel->Checked());
  putBool("Autoapply", f.autoapply->Checked());
  putBool("ConfirmSupport", f.confirm_support->Checked());
  putBool("ConfirmDanger", f.confirm_danger->Checked());
  put("ExtPluginsEditor", f.ExtPluginEditor->Caption());
  putBool("WriteLog", s.logEnabled);
  putBool("WritingLog", s.logWriting);
  putBool("ReadingLog", s.logReading);
  putBool("ShowLogWindow", f.CheckBox4->Checked());
  putBool("RestrictLogSize", f.CheckBox5->Checked());
  putInt("logsize", f.SpinEdit3->Value());
  putBool("ShowPluginInfo", f.CheckBox7->Checked());
  putBool("ShowSeachBar", f.CheckBox6->Checked());
  putInt("LogWindowAlphaBlend", f.TrackBar1->Position());
  if (TLogForm* log = forms.LogForm) {
    putInt("LogWindowHeight", log->Height());
    putInt("LogWindowWidth", log->Width());
    putInt("LogWindowScreenX", log->Left());
    putInt("LogWindowScreenY", log->Top());
  }
  if (TToolBarForm* bar = forms.ToolBarForm) {
    putInt("ToolBarIconSize", bar->ComboBox1->ItemIndex());
  }
  putBool("CheckNewVer", f.CheckBox10->Checked());
  putInt("CheckNewVer_days", f.ComboBox2->ItemIndex());
  if (TToolBarForm* bar = forms.ToolBarForm)
    for (int i = 0; i < bar->ListView1->Count(); ++i)
      file.WriteBool(kToolBarButtons, std::to_string(i), bar->ListView1->Checked(i));

  putInt("ThemesBarPos", f.ComboBox3->ItemIndex());
  putBool("ThemesBarFlatButtons", f.CheckBox11->Checked());
  for (int i = 0; i < 4; ++i) file.WriteString(kFonts, std::to_string(i), f.FontEdit(i)->Caption());
  putInt("InfoSplitterPos", main.ScrollBox1->Height());
  putInt("PluginInfoSplitterPosH", main.Memo1->Height());
  putInt("HintHidePause", f.SpinEdit5->Value());
  putInt("HintPause", f.SpinEdit4->Value());
  put("UpdateUrl", f.Edit5->Caption());
  putInt("PluginsTree_pos", f.ComboBox4->ItemIndex());
}

void SelectLastPosition() {
  const SettingsState& st = Settings();
  std::string path = State().settings ? State().settings->ReadString(kPreference, "LastPosition", st.lastPosition)
                                      : st.lastPosition;
  SelectTreePath(path);
}

}  // namespace tweakmanager
