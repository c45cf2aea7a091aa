/*
 * Runs the settings dialog: eleven pages of options over a bottom row of OK, Apply, Cancel and
 * Default. The constructor builds the pages, assigns each control's handler, then calls
 * BindSettings. That wraps the handlers so a user's change writes its option into program.settings
 * before the handler runs. ShowSettings copies the settings into the controls, and LoadSettings
 * adds the undo and log boxes, the fonts, the language list and the tool rows. ApplyExpertMode
 * enables or locks the expert-only controls.
 */
#include "tweakmanager/windows/settform.h"

#include <algorithm>
#include <array>

#include "sys/text.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/main_commands.h"
#include "tweakmanager/windows/tooleditform.h"
#include "tweakmanager/windows/favform.h"
#include "tweakmanager/windows/password_prompt.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/themes.h"
#include "tweakmanager/windows/toolbarform.h"
#include "tweakmanager/windows/tools_menu.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Vertical step between option rows on a page.
constexpr int kRow = 24;

}  // namespace

TSettForm::TSettForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "SettForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetStayOnTop(true);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(470, 450);  // the first page's rows and the tool bar button, whole

  // Holds the four commands at the bottom; the page control fills the space above it.
  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetBevelOuter(ui::Bevel::None);
  Panel1->SetHeight(41);
  Panel1->SetAlign(ui::Align::Bottom);
  BitBtn6 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn6", .caption = "OK", .bounds = {70, 8, 75, 25}});
  BitBtn4 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn4", .caption = "Apply", .bounds = {150, 8, 75, 25}});
  BitBtn5 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn5", .caption = "Cancel", .bounds = {230, 8, 75, 25}});
  BitBtn1 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn1", .caption = "Default", .bounds = {310, 8, 75, 25}});
  BitBtn6->SetDefault(true);
  BitBtn5->SetCancel(true);

  PageControl1 = new ui::PageControl(this, this, "PageControl1");
  PageControl1->SetAlign(ui::Align::Client);
  PageControl1->SetButtonStyle(true);
  // Creates every control the handler lines below refer to, so it must run first.
  BuildPages();

  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  BitBtn6->OnClick = [this] { BitBtn6Click(); };
  BitBtn5->OnClick = [this] { BitBtn5Click(); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  rec->OnClick = [this] { recClick(); };
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  CheckBox3->OnClick = [this] { CheckBox3Click(); };
  TrackBar1->OnChange = [this] { TrackBar1Change(); };
  ComboBox3->OnChange = [this] { ComboBox3Change(); };
  CheckBox11->OnClick = [this] { CheckBox11Click(); };
  ComboBox4->OnChange = [this] { ComboBox4Change(); };
  BitBtn14->OnClick = [this] { BitBtn14Click(); };
  BitBtn16->OnClick = [this] { FontClick(0); };
  BitBtn17->OnClick = [this] { FontClick(1); };
  BitBtn18->OnClick = [this] { FontClick(2); };
  BitBtn19->OnClick = [this] { FontClick(3); };
  BitBtn20->OnClick = [this] { BitBtn20Click(); };
  BitBtn2->OnClick = [this] { program.forms.ToolBarForm->ShowModal(); };
  BitBtn3->OnClick = [this] { program.forms.Form1->ShowModal(); };
  BitBtn15->OnClick = [this] { program.forms.FavForm->ShowModal(); };
  BitBtn11->OnClick = [this] { ShowToolEditor(program, 0, 0); };
  // A row with no tool section gives 0, and then nothing opens.
  BitBtn13->OnClick = [this] {
    if (int entry = ToolSectionOfRow(program, StringGrid1->ItemIndex())) ShowToolEditor(program, 1, entry);
  };
  // Deletes only for a row with a tool section. A failure shows message 81 and the tools file
  // name. BuildPages hides this button.
  BitBtn12->OnClick = [this] {
    if (int entry = ToolSectionOfRow(program, StringGrid1->ItemIndex()); entry && !DeleteTool(program, entry))
      ReportFailure(program, 81, "\r\n" + program.toolsFile->FileName());
  };
  OnShow = [this] {
    if (PageControl1->CanFocus()) PageControl1->SetFocus();
  };
  OnKeyDown = [this](WORD& key, ui::ShiftState shift) { FormKeyDown(key, shift); };
  // Must come after all handlers are assigned: BindSettings moves each current handler into its
  // wrapper, so a handler assigned later would drop the storing step.
  BindSettings();
}

void TSettForm::BindSettings() {
  // The user's change of a control goes into its option at once; the control's own handler follows.
  auto chain = [](std::function<void()>& event, std::function<void()> store) {
    std::function<void()> then = std::move(event);
    event = [store = std::move(store), then = std::move(then)] {
      store();
      if (then) then();
    };
  };
  // Each pair links a box to the bool setting it writes. rec, CheckBox3, CheckBox8 and CheckBox9
  // are not bound here.
  const std::pair<ui::CheckBox*, bool TweakSettings::*> boxes[] = {
      {CheckBox1, &TweakSettings::saveScreenPos},
      {Tipsbox, &TweakSettings::showTips},
      {treeadv, &TweakSettings::advancedTree},
      {support, &TweakSettings::onlySupported},
      {favorites, &TweakSettings::onlyFavorites},
      {newBox, &TweakSettings::onlyNew},
      {danger, &TweakSettings::hideDanger},
      {nopaths, &TweakSettings::noPaths},
      {showtoolbar, &TweakSettings::showToolbar},
      {Showthemespanel, &TweakSettings::showThemesPanel},
      {CheckBox6, &TweakSettings::showSearchBar},
      {Shutdown, &TweakSettings::confirmShutdown},
      {confirm_support, &TweakSettings::confirmSupport},
      {confirm_danger, &TweakSettings::confirmDanger},
      {autoapply, &TweakSettings::autoApply},
      {CheckBox4, &TweakSettings::showLogWindow},
      {CheckBox5, &TweakSettings::restrictLogSize},
      {CheckBox10, &TweakSettings::checkNewVersion},
      {CheckBox2, &TweakSettings::rememberTheme},
      {RunTheme, &TweakSettings::showThemeSelector},
      {CheckBox11, &TweakSettings::themesBarFlatButtons},
      {showinfo, &TweakSettings::showInfo},
      {CheckBox7, &TweakSettings::showPluginInfo},
  };
  for (auto [box, member] : boxes)
    chain(box->OnClick, [this, box, member] { program.settings.*member = box->Checked(); });
  const std::pair<ui::SpinEdit*, int TweakSettings::*> spins[] = {
      {SpinEdit1, &TweakSettings::newDays},       {SpinEdit2, &TweakSettings::limitCount},
      {SpinEdit3, &TweakSettings::logSize},       {SpinEdit4, &TweakSettings::hintPause},
      {SpinEdit5, &TweakSettings::hintHidePause},
  };
  for (auto [spin, member] : spins)
    chain(spin->OnChange, [this, spin, member] { program.settings.*member = spin->Value(); });
  const std::pair<ui::ComboBox*, int TweakSettings::*> lists[] = {
      {ComboBox1, &TweakSettings::limitUndo},
      {ComboBox2, &TweakSettings::checkNewVersionDays},
      {ComboBox3, &TweakSettings::themesBarPos},
      {ComboBox4, &TweakSettings::treePosition},
  };
  for (auto [list, member] : lists)
    chain(list->OnChange, [this, list, member] { program.settings.*member = list->ItemIndex(); });
  chain(TrackBar1->OnChange, [this] { program.settings.logWindowAlpha = TrackBar1->Position(); });
  chain(ExtPluginEditor->OnChange, [this] { program.settings.externalEditor = ExtPluginEditor->Text(); });
  chain(Edit5->OnChange, [this] { program.settings.updateUrl = Edit5->Text(); });
}

// Only fills controls and changes no enabled states. The theme edit shows the program's current
// theme rather than a setting.
void TSettForm::ShowSettings() {
  const TweakSettings& s = program.settings;
  CheckBox1->SetChecked(s.saveScreenPos);
  Tipsbox->SetChecked(s.showTips);
  treeadv->SetChecked(s.advancedTree);
  support->SetChecked(s.onlySupported);
  favorites->SetChecked(s.onlyFavorites);
  newBox->SetChecked(s.onlyNew);
  danger->SetChecked(s.hideDanger);
  nopaths->SetChecked(s.noPaths);
  showtoolbar->SetChecked(s.showToolbar);
  Showthemespanel->SetChecked(s.showThemesPanel);
  CheckBox6->SetChecked(s.showSearchBar);
  ComboBox4->SetItemIndex(s.treePosition);
  ExtPluginEditor->SetCaption(s.externalEditor);
  Shutdown->SetChecked(s.confirmShutdown);
  confirm_support->SetChecked(s.confirmSupport);
  confirm_danger->SetChecked(s.confirmDanger);
  ComboBox1->SetItemIndex(s.limitUndo);
  SpinEdit2->SetValue(s.limitCount);
  autoapply->SetChecked(s.autoApply);
  CheckBox4->SetChecked(s.showLogWindow);
  CheckBox5->SetChecked(s.restrictLogSize);
  SpinEdit3->SetValue(s.logSize);
  TrackBar1->SetPosition(s.logWindowAlpha);
  SpinEdit1->SetValue(s.newDays);
  CheckBox10->SetChecked(s.checkNewVersion);
  ComboBox2->SetItemIndex(s.checkNewVersionDays);
  Edit5->SetCaption(s.updateUrl);
  temaEdit->SetCaption(program.currentTheme);
  CheckBox2->SetChecked(s.rememberTheme);
  RunTheme->SetChecked(s.showThemeSelector);
  ComboBox3->SetItemIndex(s.themesBarPos);
  CheckBox11->SetChecked(s.themesBarFlatButtons);
  for (int i = 0; i < 4; ++i) FontEdit(i)->SetCaption(s.fonts[i]);
  SpinEdit4->SetValue(s.hintPause);
  SpinEdit5->SetValue(s.hintHidePause);
  showinfo->SetChecked(s.showInfo);
  CheckBox7->SetChecked(s.showPluginInfo);
}

// A font label changes only when its setting has text; an empty setting keeps the label's current
// font.
void TSettForm::LoadSettings() {
  const TweakSettings& s = program.settings;
  ShowSettings();
  rec->SetChecked(s.recordMode);
  CheckBox3->SetChecked(s.logEnabled);
  CheckBox8->SetChecked(s.logReading);
  CheckBox9->SetChecked(s.logWriting);
  for (int i = 0; i < 4; ++i) {
    if (s.fonts[i].empty()) continue;
    ui::Font font = FontLabel(i)->GetFont();
    ApplyFontText(s.fonts[i], font);
    FontLabel(i)->SetFont(font);
  }
  TabSheet3Show();
  ShowToolRows(program.toolRows);
}

// The old rows are cleared first; each pair's caption becomes the item and its command the second
// column.
void TSettForm::ShowToolRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  StringGrid1->Clear();
  for (const auto& [caption, command] : rows) StringGrid1->AddItem(caption, {command});
}

// ShowSettings runs first in both modes. In expert mode the three dependency handlers run again,
// so dependent controls follow their boxes, and CheckBox7 is enabled only from the menu. Otherwise
// record mode and the three log boxes are checked, and the listed controls are locked.
void TSettForm::ApplyExpertMode(bool fromMenu) {
  ShowSettings();
  if (ExpertMode(program)) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{rec, support, danger, treeadv, Shutdown, BitBtn8,
                                                              autoapply, confirm_support, confirm_danger, CheckBox3})
      c->SetEnabled(true);
    recClick();
    ComboBox1Change();
    CheckBox3Click();
    if (fromMenu) CheckBox7->SetEnabled(true);
    return;
  }
  rec->SetChecked(true);
  for (ui::CheckBox* box : {CheckBox3, CheckBox8, CheckBox9}) box->SetChecked(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           rec,       support,   danger,  treeadv,   Shutdown,  BitBtn8,   autoapply, confirm_support, confirm_danger,
           ComboBox1, SpinEdit2, Label7,  Label6,    CheckBox3, CheckBox8, CheckBox9, CheckBox4,       TrackBar1,
           Label11,   Label2,    Label10, CheckBox5, SpinEdit3, Label9,    CheckBox7})
    c->SetEnabled(false);
}

// Pages are created in tab order. The tabs of the Language, Tools Editor and Update pages are
// hidden, but their controls are still built and filled. Positions on a page come from y, which
// each row advances inside its own initializer.
void TSettForm::BuildPages() {
  TabSheet1 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet1", .caption = "Interface"});
  TabSheet2 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet2", .caption = "Paths"});
  TabSheet3 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet3", .caption = "Language"});
  TabSheet4 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet4", .caption = "Confirms"});
  TabSheet5 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet5", .caption = "Passwords"});
  TabSheet6 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet6", .caption = "Undo"});
  TabSheet7 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet7", .caption = "Tools Editor"});
  TabSheet8 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet8", .caption = "Update"});
  TabSheet9 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet9", .caption = "Themes"});
  TabSheet10 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet10", .caption = "Fonts"});
  TabSheet11 = ui::Make<ui::TabSheet>(this, PageControl1, {.name = "TabSheet11", .caption = "Info"});
  // Hides only the tabs; the pages' controls still exist.
  for (ui::TabSheet* hidden : {TabSheet3, TabSheet7, TabSheet8}) hidden->SetTabVisible(false);

  ui::TabSheet* p = TabSheet1;
  int y = 8;
  CheckBox1 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox1", .caption = "Remember the last window position", .bounds = {8, y, 380, 17}});
  Tipsbox = ui::Make<ui::CheckBox>(
      this, p, {.name = "Tipsbox", .caption = "Show tips next time", .bounds = {8, y += kRow, 380, 17}});
  treeadv = ui::Make<ui::CheckBox>(
      this, p, {.name = "treeadv", .caption = "Show tree in advanced mode", .bounds = {8, y += kRow, 380, 17}});
  Label5 = ui::Make<ui::Label>(this, p, {.name = "Label5", .caption = "View", .bounds = {8, y += kRow}});
  support = ui::Make<ui::CheckBox>(
      this, p, {.name = "support", .caption = "Show only supported plugins", .bounds = {16, y += 18, 380, 17}});
  favorites = ui::Make<ui::CheckBox>(
      this, p, {.name = "favorites", .caption = "Show only favorities plugins", .bounds = {16, y += kRow, 380, 17}});
  newBox = ui::Make<ui::CheckBox>(
      this, p, {.name = "new", .caption = "Show only new plugins", .bounds = {16, y += kRow, 380, 17}});
  danger = ui::Make<ui::CheckBox>(
      this, p, {.name = "danger", .caption = "Hide danger plugins", .bounds = {16, y += kRow, 380, 17}});
  nopaths = ui::Make<ui::CheckBox>(
      this, p, {.name = "nopaths", .caption = "Don't show folders in tree", .bounds = {16, y += kRow, 380, 17}});
  showtoolbar = ui::Make<ui::CheckBox>(
      this, p, {.name = "showtoolbar", .caption = "Show ToolBar", .bounds = {16, y += kRow, 380, 17}});
  Showthemespanel = ui::Make<ui::CheckBox>(
      this, p, {.name = "Showthemespanel", .caption = "Show Themes Panel", .bounds = {16, y += kRow, 380, 17}});
  CheckBox6 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox6", .caption = "Show search bar", .bounds = {16, y += kRow, 380, 17}});
  // The label sits 3 pixels below the list's top so its text lines up with the list's. The list
  // reuses the same y.
  Label18 = ui::Make<ui::Label>(
      this, p, {.name = "Label18", .caption = "Plugins tree position", .bounds = {8, (y += kRow) + 3}});
  ComboBox4 =
      ui::Make<ui::ComboBox>(this, p, {.name = "ComboBox4", .bounds = {160, y, 145, 21}, .items = {"Left", "Right"}});
  BitBtn2 = ui::Make<ui::Button>(this, p,
                                 {.name = "BitBtn2", .caption = "Toolbar settings", .bounds = {8, y += 30, 150, 25}});

  p = TabSheet2;
  Label8 = ui::Make<ui::Label>(this, p, {.name = "Label8", .caption = "External plugins editor", .bounds = {8, 8}});
  ExtPluginEditor = new ui::Edit(this, p, "ExtPluginEditor");
  ExtPluginEditor->SetBounds(8, 26, 360, 21);
  BitBtn14 = ui::Make<ui::Button>(this, p, {.name = "BitBtn14", .caption = "..", .bounds = {372, 24, 25, 25}});

  p = TabSheet3;
  Label4 = ui::Make<ui::Label>(this, p, {.name = "Label4", .caption = "Choose you language", .bounds = {8, 8}});
  ListView1 = new ui::ListView(this, p, "ListView1");
  ListView1->SetBounds(8, 26, 420, 200);
  ListView1->AddColumn("Name", 150);
  ListView1->AddColumn("File", 250);
  BitBtn8 =
      ui::Make<ui::Button>(this, p, {.name = "BitBtn8", .caption = "Edit language file", .bounds = {8, 234, 150, 25}});

  p = TabSheet4;
  Shutdown = ui::Make<ui::CheckBox>(this, p,
                                    {.name = "Shutdown",
                                     .caption = "Show confirm when the system or computer restart or shutdown",
                                     .bounds = {8, 8, 420, 17}});
  confirm_support = ui::Make<ui::CheckBox>(
      this, p,
      {.name = "confirm_support", .caption = "Show confirm for unsupported plugins", .bounds = {8, 8 + kRow, 380, 17}});
  confirm_danger = ui::Make<ui::CheckBox>(
      this, p,
      {.name = "confirm_danger", .caption = "Show confirm for danger plugins", .bounds = {8, 8 + 2 * kRow, 380, 17}});

  BitBtn10 = ui::Make<ui::Button>(this, TabSheet5,
                                  {.name = "BitBtn10", .caption = "Change password", .bounds = {8, 8, 150, 25}});
  BitBtn10->OnClick = [this] { ChangePasswordClick(program); };

  p = TabSheet6;
  y = 8;
  rec = ui::Make<ui::CheckBox>(this, p,
                               {.name = "rec", .caption = "Record Mode (enbl/disbl)", .bounds = {8, y, 380, 17}});
  Label7 = ui::Make<ui::Label>(this, p, {.name = "Label7", .caption = "Limiting Undo", .bounds = {8, (y += kRow) + 3}});
  ComboBox1 = ui::Make<ui::ComboBox>(
      this, p, {.name = "ComboBox1", .bounds = {120, y, 145, 21}, .items = {"Don't Limited", "Limited"}});
  Label6 = ui::Make<ui::Label>(this, p, {.name = "Label6", .caption = "Undo count", .bounds = {280, y + 3}});
  SpinEdit2 = ui::Make<ui::SpinEdit>(this, p,
                                     {.name = "SpinEdit2", .bounds = {350, y, 80, 21}, .minimum = 1, .maximum = 10000});
  autoapply = ui::Make<ui::CheckBox>(
      this, p,
      {.name = "autoapply", .caption = "Auto Apply on plugin's tree changing", .bounds = {8, y += 30, 380, 17}});
  CheckBox3 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox3", .caption = "Enable logfile", .bounds = {8, y += kRow, 380, 17}});
  CheckBox8 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox8", .caption = "Log registry reading", .bounds = {24, y += kRow, 380, 17}});
  CheckBox9 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox9", .caption = "Log registry writing", .bounds = {24, y += kRow, 380, 17}});
  CheckBox4 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox4", .caption = "Show log window", .bounds = {24, y += kRow, 380, 17}});
  CheckBox5 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox5", .caption = "Restrict log file size", .bounds = {24, y += kRow, 200, 17}});
  // The spin edit is lifted 2 pixels to line up with its 17-high check box.
  SpinEdit3 = ui::Make<ui::SpinEdit>(
      this, p, {.name = "SpinEdit3", .bounds = {230, y - 2, 80, 21}, .minimum = 1, .maximum = 1000000});
  Label9 = ui::Make<ui::Label>(this, p, {.name = "Label9", .caption = "file size in Kb", .bounds = {316, y + 1}});
  Label11 =
      ui::Make<ui::Label>(this, p, {.name = "Label11", .caption = "Log window alphablend", .bounds = {24, y += kRow}});
  // "0%" and "100%" label the ends of the track bar, which ranges over the alpha values 0 to 255.
  Label2 = ui::Make<ui::Label>(this, p, {.name = "Label2", .caption = "0%", .bounds = {24, y + 22}});
  TrackBar1 = new ui::TrackBar(this, p, "TrackBar1");
  TrackBar1->SetBounds(50, y + 16, 330, 30);
  TrackBar1->SetRange(0, 255);
  TrackBar1->SetFrequency(5);
  Label10 = ui::Make<ui::Label>(this, p, {.name = "Label10", .caption = "100%", .bounds = {384, y + 22}});

  p = TabSheet7;
  StringGrid1 = new ui::ListView(this, p, "StringGrid1");
  StringGrid1->SetBounds(8, 8, 420, 220);
  StringGrid1->AddColumn("Name", 150);
  StringGrid1->AddColumn("Command", 250);
  BitBtn11 = ui::Make<ui::Button>(this, p, {.name = "BitBtn11", .caption = "Add", .bounds = {8, 236, 75, 25}});
  BitBtn13 = ui::Make<ui::Button>(this, p, {.name = "BitBtn13", .caption = "Edit", .bounds = {88, 236, 75, 25}});
  BitBtn12 = ui::Make<ui::Button>(this, p, {.name = "BitBtn12", .caption = "Delete", .bounds = {168, 236, 75, 25}});
  BitBtn12->SetVisible(false);

  p = TabSheet8;
  Label1 =
      ui::Make<ui::Label>(this, p, {.name = "Label1", .caption = "Number of days for new plugins", .bounds = {8, 11}});
  SpinEdit1 = ui::Make<ui::SpinEdit>(
      this, p, {.name = "SpinEdit1", .bounds = {220, 8, 80, 21}, .minimum = 0, .maximum = 100000});
  CheckBox10 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox10", .caption = "Check new version every", .bounds = {8, 40, 200, 17}});
  ComboBox2 = ui::Make<ui::ComboBox>(
      this, p,
      {.name = "ComboBox2", .bounds = {220, 38, 60, 21}, .items = {"1", "2", "3", "4", "5", "10", "15", "20", "30"}});
  Label12 = ui::Make<ui::Label>(this, p, {.name = "Label12", .caption = "days", .bounds = {290, 41}});
  Label21 = ui::Make<ui::Label>(this, p, {.name = "Label21", .caption = "Update url", .bounds = {8, 72}});
  Edit5 = new ui::Edit(this, p, "Edit5");
  Edit5->SetBounds(8, 90, 400, 21);

  p = TabSheet9;
  temaEdit = new ui::Edit(this, p, "temaEdit");
  temaEdit->SetBounds(8, 8, 360, 21);
  temaEdit->SetReadOnly(true);
  BitBtn3 = ui::Make<ui::Button>(this, p, {.name = "BitBtn3", .caption = "..", .bounds = {372, 6, 25, 25}});
  CheckBox2 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox2", .caption = "Remember last Theme", .bounds = {8, 40, 380, 17}});
  RunTheme = ui::Make<ui::CheckBox>(
      this, p, {.name = "RunTheme", .caption = "Run Theme selector at startup", .bounds = {8, 40 + kRow, 380, 17}});
  Label13 = ui::Make<ui::Label>(
      this, p, {.name = "Label13", .caption = "Themes panel position", .bounds = {8, 40 + 2 * kRow + 3}});
  ComboBox3 = ui::Make<ui::ComboBox>(
      this, p,
      {.name = "ComboBox3", .bounds = {160, 40 + 2 * kRow, 145, 21}, .items = {"Top", "Bottom", "Left", "Right"}});
  CheckBox11 = ui::Make<ui::CheckBox>(this, p,
                                      {.name = "CheckBox11",
                                       .caption = "Don't flat buttons on themes panel",
                                       .bounds = {8, 40 + 3 * kRow + 6, 380, 17}});
  BitBtn15 = ui::Make<ui::Button>(
      this, p, {.name = "BitBtn15", .caption = "Favorities editor", .bounds = {8, 40 + 4 * kRow + 10, 150, 25}});

  p = TabSheet10;
  const std::array<const char*, 4> labels = {"Plugin window font", "Tree font", "Info window font", "Toolbars font"};
  const std::array<const char*, 4> labelNames = {"Label3", "Label14", "Label15", "Label16"};
  // Slots point at the named members so one loop can fill them. Row i starts at 8+56i: 8, 64, 120
  // and 176, which leaves Reset at 232 below the last row.
  std::array<ui::Label**, 4> labelSlots = {&Label3, &Label14, &Label15, &Label16};
  std::array<ui::Edit**, 4> editSlots = {&Edit1, &Edit2, &Edit3, &Edit4};
  std::array<ui::Button**, 4> buttonSlots = {&BitBtn16, &BitBtn17, &BitBtn18, &BitBtn19};
  for (int i = 0; i < 4; ++i) {
    int top = 8 + i * 56;
    *labelSlots[i] = ui::Make<ui::Label>(this, p, {.name = labelNames[i], .caption = labels[i], .bounds = {8, top}});
    auto* edit = new ui::Edit(this, p, "Edit" + std::to_string(i + 1));
    edit->SetBounds(8, top + 22, 360, 21);
    edit->SetReadOnly(true);
    *editSlots[i] = edit;
    *buttonSlots[i] = ui::Make<ui::Button>(
        this, p,
        {.name = ("BitBtn" + std::to_string(16 + i)).c_str(), .caption = "..", .bounds = {372, top + 20, 25, 25}});
  }
  BitBtn20 = ui::Make<ui::Button>(this, p, {.name = "BitBtn20", .caption = "Reset", .bounds = {8, 232, 75, 25}});

  p = TabSheet11;
  Label19 = ui::Make<ui::Label>(this, p, {.name = "Label19", .caption = "Hint pause in msec", .bounds = {8, 11}});
  SpinEdit4 = ui::Make<ui::SpinEdit>(
      this, p, {.name = "SpinEdit4", .bounds = {220, 8, 80, 21}, .minimum = 0, .maximum = 100000});
  Label20 =
      ui::Make<ui::Label>(this, p, {.name = "Label20", .caption = "Show hint pause in msec", .bounds = {8, 11 + 30}});
  SpinEdit5 = ui::Make<ui::SpinEdit>(
      this, p, {.name = "SpinEdit5", .bounds = {220, 38, 80, 21}, .minimum = 0, .maximum = 1000000});
  showinfo =
      ui::Make<ui::CheckBox>(this, p, {.name = "showinfo", .caption = "Show info window", .bounds = {8, 72, 380, 17}});
  CheckBox7 = ui::Make<ui::CheckBox>(
      this, p, {.name = "CheckBox7", .caption = "Show plugin info", .bounds = {8, 72 + kRow, 380, 17}});
  // The dialog opens on the Interface page.
  PageControl1->SetActivePage(TabSheet1);
}

// Moves each control right of the one before it, plus a scaled 6-pixel gap, when that text runs
// longer than designed. A control never moves left of its scaled design position. Example,
// unscaled: a 130-wide Label7 at 8 puts ComboBox1 at 8+130+6=144 instead of 120. Rows are listed
// so an earlier move carries on to the next control, for instance ComboBox1 before Label6.
void TSettForm::PlaceRows() {
  struct Follower {
    ui::Control* before;
    ui::Control* control;
    int designedLeft;
  };
  const Follower rows[] = {
      {Label18, ComboBox4, 160}, {Label7, ComboBox1, 120},  {ComboBox1, Label6, 280},     {Label6, SpinEdit2, 350},
      {SpinEdit3, Label9, 316},  {Label1, SpinEdit1, 220},  {CheckBox10, ComboBox2, 220}, {ComboBox2, Label12, 290},
      {Label13, ComboBox3, 160}, {Label19, SpinEdit4, 220}, {Label20, SpinEdit5, 220},
  };
  for (const Follower& row : rows)
    row.control->SetLeft(
        std::max(ScaleValue(row.designedLeft), row.before->Left() + row.before->Width() + ScaleValue(6)));
  // The two pauses' spin edits stand in one column.
  int column = std::max(SpinEdit4->Left(), SpinEdit5->Left());
  SpinEdit4->SetLeft(column);
  SpinEdit5->SetLeft(column);
}

// Indexes 0 to 3 match FontEdit and settings.fonts; any other index gives null.
ui::Label* TSettForm::FontLabel(int index) const {
  const std::array<ui::Label*, 4> labels = {Label3, Label14, Label15, Label16};
  return index >= 0 && index < 4 ? labels[index] : nullptr;
}

ui::Edit* TSettForm::FontEdit(int index) const {
  const std::array<ui::Edit*, 4> edits = {Edit1, Edit2, Edit3, Edit4};
  return index >= 0 && index < 4 ? edits[index] : nullptr;
}

// Applies the settings, lets pending window messages run, then closes.
void TSettForm::BitBtn6Click() {
  BitBtn4Click();
  ui::App().ProcessMessages();
  Close();
}

void TSettForm::BitBtn5Click() { Close(); }

// Only expert mode changes these states. With record mode off, every undo control is disabled.
// With it on, the limit list decides the undo count controls.
void TSettForm::recClick() {
  if (!ExpertMode(program)) return;
  ComboBox1->SetEnabled(rec->Checked());
  Label7->SetEnabled(rec->Checked());
  if (rec->Checked()) {
    ComboBox1Change();
  } else {
    SpinEdit2->SetEnabled(false);
    Label6->SetEnabled(false);
  }
}

void TSettForm::ComboBox1Change() {
  // Item 1 is "Limited"; only then can an undo count be set.
  bool limited = ComboBox1->ItemIndex() == 1;
  SpinEdit2->SetEnabled(limited);
  Label6->SetEnabled(limited);
}

// Every log option follows the "Enable logfile" box.
void TSettForm::CheckBox3Click() {
  bool on = CheckBox3->Checked();
  for (ui::Control* c : std::initializer_list<ui::Control*>{CheckBox4, CheckBox5, SpinEdit3, Label9, Label11, TrackBar1,
                                                            Label2, Label10, CheckBox8, CheckBox9})
    c->SetEnabled(on);
}

// Cancelling the dialog keeps the current editor. A chosen file goes into both the edit and the
// setting.
void TSettForm::BitBtn14Click() {
  ui::FileDialogOptions options;
  options.filter = "*.*|*.*";
  options.fileName = ExtPluginEditor->Caption();
  if (!ui::CurrentDialogs().OpenFile(options)) return;
  ExtPluginEditor->SetCaption(options.fileName);
  program.settings.externalEditor = options.fileName;
}

// Cancelling the dialog changes nothing. Otherwise the label shows the font, and the font's text
// becomes both the setting and the edit's text.
void TSettForm::FontClick(int index) {
  ui::Font font = FontLabel(index)->GetFont();
  if (!ui::CurrentDialogs().FontDialog(font, 6, 16)) return;
  FontLabel(index)->SetFont(font);
  program.settings.fonts[index] = FontText(font);
  FontEdit(index)->SetCaption(program.settings.fonts[index]);
}

// Empty font settings mean the default: each label takes the form's own font again.
void TSettForm::BitBtn20Click() {
  for (int i = 0; i < 4; ++i) {
    program.settings.fonts[i].clear();
    FontEdit(i)->SetCaption("");
    FontLabel(i)->SetFont(GetFont());
  }
}

// The image list is made once, sized to small icons, and filled again on each call. A name whose
// flag icon fails to load gets a blank image, so image i still belongs to item i. The selection
// starts at the first language and moves to the one whose path equals the current language file,
// ignoring case. It is -1 when there are none.
void TSettForm::TabSheet3Show() {
  ListView1->Clear();
  if (!LangImageList) {
    int size = GetSystemMetrics(SM_CXSMICON);
    LangImageList = new ui::ImageList(this, "LangImageList", size, size);
    ListView1->SetSmallImages(LangImageList);
  }
  LangImageList->Clear();
  const shared::ProgramLanguage& language = program.Language();
  const shared::LanguageList& list = language.List();
  for (const std::string& name : list.names)
    if (LangImageList->AddIconFile(shared::FlagIconPath(program.Folder(), name)) < 0) LangImageList->AddBlank();
  int selected = list.paths.empty() ? -1 : 0;
  for (size_t i = 0; i < list.paths.size(); ++i) {
    ListView1->AddItem(list.displayNames[i], {list.paths[i]}, static_cast<int>(i));
    if (sys::SameText(list.paths[i], language.File().FileName())) selected = static_cast<int>(i);
  }
  ListView1->SetItemIndex(selected);
}

// Finds the help anchor from the active control's parent page. A control that is not directly on a
// page, or a page missing from the table, gives no anchor. Example: a box on TabSheet1 opens
// "settings.htm#z1".
std::string TSettForm::HelpAnchor(const ui::Control* control) {
  static constexpr std::pair<const char*, const char*> kAnchors[] = {
      {"TabSheet1", "#z1"}, {"TabSheet2", "#z2"},  {"TabSheet3", "#z3"},  {"TabSheet8", "#z4"},
      {"TabSheet9", "#z5"}, {"TabSheet10", "#z6"}, {"TabSheet11", "#z7"}, {"TabSheet4", "#z8"},
      {"TabSheet5", "#z9"}, {"TabSheet6", "#z10"}, {"TabSheet7", "#z11"}};
  const ui::Control* page = control ? control->Parent() : nullptr;
  if (!dynamic_cast<const ui::TabSheet*>(page)) return {};
  for (const auto& [name, anchor] : kAnchors)
    if (ui::SameName(page->Name(), name)) return anchor;
  return {};
}

// Esc closes the dialog, and F1 opens the language's help file at the active page's part. Setting
// key to 0 keeps the focused control from handling the key as well.
void TSettForm::FormKeyDown(WORD& key, ui::ShiftState) {
  if (key == VK_ESCAPE) {
    key = 0;
    Close();
  } else if (key == VK_F1) {
    key = 0;
    ui::ShowHtmlHelp(Handle(), "help_" + program.Language().Name() + ".chm",
                     "settings.htm" + HelpAnchor(ActiveControl()));
  }
}

}  // namespace tweakmanager
