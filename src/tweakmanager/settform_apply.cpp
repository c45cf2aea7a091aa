// The settings dialog's Apply, Default, the handlers that act at once, its texts, and the tool-bar
// settings dialog.
#include <array>

#include "shared/language.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/commands.h"
#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/messages.h"
#include "tweakmanager/settform.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/startup.h"
#include "tweakmanager/tweak_state.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

// Shows or hides the log window, and does nothing when the slot yields no window.
void ShowLogWindow(bool show) {
  if (TLogForm* log = Forms().LogForm) log->SetVisible(show);
}

}  // namespace

// Apply copies the dialog to the program. It sets the fonts from the sample labels, writes the
// filters, log flags and record mode to the main window and the state, and shows or hides the tool
// bars. It switches the language when another file is chosen, then reloads the tree, the tools and
// the favourites and sets the hint pauses. Each step tests for a missing main window, so Apply
// also works before the main window exists.
void TSettForm::BitBtn4Click() {
  ui::HourglassCursor hourglass;
  TweakState& s = State();
  Tmainform* main = Forms().mainform;
  // Fonts.
  if (main) {
    // The main window's part named Panel1 takes the font when it is a control; otherwise
    // plugin_window takes it.
    auto* pluginPanel = dynamic_cast<ui::Control*>(MainPart("Panel1"));
    (pluginPanel ? pluginPanel : main->plugin_window)->SetFont(Label3->GetFont());
    main->PluginsTree->SetFont(Label14->GetFont());
    main->ScrollBox1->SetFont(Label15->GetFont());
    main->Panel4->SetFont(Label16->GetFont());
    main->ToolBar2->SetFont(Label16->GetFont());
  }
  // Filters and the description.
  SetMirror("show_only_support", "ToolButton10", support->Checked());
  SetMirror("ShowInfo", "ToolButton3", showinfo->Checked());
  // The description panel follows the option at once, not only on the next reload.
  if (main) main->ScrollBox1->SetVisible(showinfo->Checked());
  SetMirror("show_only_new", "ToolButton8", newBox->Checked());
  SetMirror("show_only_favorites", "ToolButton7", favorites->Checked());
  SetMirror("show_only_danger", "ToolButton9", danger->Checked());
  SetMirror("notpath", "ToolButton12", nopaths->Checked());
  // Log.
  SetMirror("LogFile1", "", CheckBox3->Checked());
  // The three log flags go into the state, where the logging code reads them.
  s.logEnabled = CheckBox3->Checked();
  s.logWriting = CheckBox9->Checked();
  s.logReading = CheckBox8->Checked();
  SetMirror("Showlogwindow1", "", CheckBox4->Checked());
  ShowLogWindow(CheckBox4->Checked());
  // Record mode and the undo commands.
  SetMirror("Rec", "recbutton", rec->Checked());
  s.recordMode = rec->Checked();
  // The undo menu items take the enabled state of the main window's cancel button; with no such
  // button they are disabled.
  auto* cancel = dynamic_cast<ui::ToolButton*>(MainPart("ToolButton14"));
  bool undoItems = cancel && cancel->Enabled();
  for (const char* item : {"Cancellastchange1", "Cancelchange1", "ClearUndohistory1"}) EnablePart(item, undoItems);
  // Tool bars.
  if (main) {
    main->ToolBar1->SetVisible(showtoolbar->Checked());
    main->ToolBar2->SetVisible(Showthemespanel->Checked());
  }
  SetMirror("ShowToolbar1", "", showtoolbar->Checked());
  SetMirror("ShowThemesPanel1", "", Showthemespanel->Checked());
  // These indices are read before the language switch and written back afterwards, so the chosen
  // rows stay as they were before the language and tree reloads.
  int limitIndex = ComboBox1->ItemIndex(), themesSide = ComboBox3->ItemIndex(), treeSide = ComboBox4->ItemIndex();
  // Language.
  const Language& language = CurrentLanguage();
  // The name is copied as text because loading messages may change what the language reference
  // shows.
  std::string languageBefore = language.Name();
  int row = ListView1->ItemIndex();
  // The language changes only when a row is selected and its file differs, ignoring case, from the
  // current language file.
  if (ListView1->Count() > 0 && row >= 0) {
    std::string file = ListView1->ItemText(row, 1);
    if (!sys::SameText(file, language.File().FileName())) {
      // Only the file name is stored, and only when a settings file exists.
      if (s.settings) s.settings->WriteString(kPreference, "langfile", sys::ExtractFileName(file));
      // The callback pumps pending messages so the window keeps responding while the messages
      // load.
      LoadMessages(s.folders.programFolder, s.queryLanguage ? s.queryLanguage() : language.Name(),
                   [] { ui::App().ProcessMessages(); });
      tweakmanager::ApplyLanguage();
      LoadToolBarButtons();
      // A new language name clears the theme restriction, so the tree shows all themes again.
      if (CurrentLanguage().Name() != languageBefore) {
        Settings().currentTheme.clear();
        UpdateThemeCaption();
      }
    }
  }
  temaEdit->SetCaption(Settings().currentTheme);
  ComboBox1->SetItemIndex(limitIndex);
  // Tree, tools and favourites.
  ReloadPluginsTree();
  LoadTools();
  LoadFavorites();
  ApplyAutoApply(autoapply->Checked());
  ShowPluginInfo(CheckBox7->Checked());
  SetMirror("Showseachbar1", "", CheckBox6->Checked());
  if (main) main->Panel4->SetVisible(CheckBox6->Checked());
  ComboBox3->SetItemIndex(themesSide);
  ComboBox4->SetItemIndex(treeSide);
  ui::App().SetHintPause(SpinEdit4->Value());
  ui::App().SetHintHidePause(SpinEdit5->Value());
}

// Default sets every control to its default value and runs the handlers that act at once. It
// resets the tool-bar dialog when it exists and ends with Apply, so the defaults take effect
// without a further click.
void TSettForm::BitBtn1Click() {
  CheckBox1->SetChecked(true);
  support->SetChecked(true);
  favorites->SetChecked(false);
  newBox->SetChecked(false);
  danger->SetChecked(true);
  showinfo->SetChecked(true);
  nopaths->SetChecked(false);
  treeadv->SetChecked(false);
  showtoolbar->SetChecked(true);
  Showthemespanel->SetChecked(false);
  CheckBox7->SetChecked(true);
  CheckBox6->SetChecked(true);
  SpinEdit1->SetValue(7);
  Tipsbox->SetChecked(true);
  ExtPluginEditor->SetCaption("");
  Shutdown->SetChecked(true);
  confirm_support->SetChecked(true);
  confirm_danger->SetChecked(true);
  ComboBox4->SetItemIndex(0);
  // The handler is called here so the tree moves now, not only on Apply.
  ComboBox4Change();
  autoapply->SetChecked(false);
  rec->SetChecked(true);
  ComboBox1->SetItemIndex(1);
  SpinEdit2->SetValue(30);
  CheckBox3->SetChecked(true);
  CheckBox8->SetChecked(true);
  CheckBox9->SetChecked(true);
  CheckBox4->SetChecked(false);
  TrackBar1->SetPosition(255);
  TrackBar1Change();
  CheckBox5->SetChecked(true);
  SpinEdit3->SetValue(500);
  CheckBox10->SetChecked(false);
  ComboBox2->SetItemIndex(4);
  CheckBox2->SetChecked(true);
  Settings().currentTheme.clear();
  temaEdit->SetCaption("");
  UpdateThemeCaption();
  ComboBox3->SetItemIndex(2);
  ComboBox3Change();
  CheckBox11->SetChecked(true);
  CheckBox11Click();
  RunTheme->SetChecked(false);
  BitBtn20Click();
  SpinEdit4->SetValue(500);
  SpinEdit5->SetValue(2500);
  Edit5->SetCaption(kDefaultUpdateUrl);
  // These handlers bring the record, limit and log controls into line with the values just set.
  recClick();
  ComboBox1Change();
  CheckBox3Click();
  // The tool-bar dialog is reset only when it exists: every button is checked and shown, and the
  // size goes to the third entry.
  if (TToolBarForm* bar = Forms().ToolBarForm) {
    for (int i = 0; i < bar->ListView1->Count(); ++i) {
      bar->ListView1->SetChecked(i, true);
      bar->ListView1Change(i);
    }
    bar->ComboBox1->SetItemIndex(2);
    bar->ComboBox1Change();
  }
  BitBtn4Click();
}

// These handlers act at once, without waiting for Apply.
void TSettForm::TrackBar1Change() { SetLogWindowAlpha(TrackBar1->Position()); }

void TSettForm::ComboBox3Change() { AlignThemesPanel(ComboBox3->ItemIndex()); }

void TSettForm::CheckBox11Click() {
  // Flat buttons on the themes panel unless checked.
  if (Tmainform* main = Forms().mainform) main->ToolBar2->SetFlat(!CheckBox11->Checked());
}

void TSettForm::ComboBox4Change() { AlignPluginsTree(ComboBox4->ItemIndex()); }

// Each caption reads its numbered key from the Settings Form section and falls back to the current
// caption. Combo box items read consecutive keys from a first key, so item i of ComboBox3 reads
// key 49 + i and its third item reads key 51. The grid's two columns read keys 31 and 32. The last
// captions are copied from the main menu's parts.
void TSettForm::ApplyLanguage(const sys::IniSource& file) {
  struct Key {
    int key;
    ui::Component* component;
  };
  const Key keys[] = {
      {1, TabSheet1},       {2, TabSheet2},       {3, TabSheet3},        {4, CheckBox1},    {5, CheckBox2},
      {6, TabSheet9},       {7, Label1},          {11, Label4},          {12, BitBtn6},     {13, BitBtn4},
      {14, BitBtn5},        {15, Tipsbox},        {16, RunTheme},        {17, treeadv},     {18, TabSheet4},
      {19, Shutdown},       {23, TabSheet5},      {24, BitBtn10},        {27, Label7},      {28, Label6},
      {29, autoapply},      {30, confirm_support}, {33, BitBtn11},       {34, BitBtn12},    {35, BitBtn13},
      {36, confirm_danger}, {37, Label8},         {38, CheckBox5},       {39, Label9},      {40, CheckBox8},
      {41, CheckBox9},      {42, Label11},        {43, TabSheet8},       {44, CheckBox10},  {45, Label12},
      {46, BitBtn1},        {47, Label13},        {48, CheckBox11},      {53, TabSheet10},  {54, Label3},
      {55, Label14},        {56, Label15},        {57, Label16},         {58, BitBtn20},    {60, TabSheet11},
      {61, Label19},        {62, Label20},        {63, Label21},         {64, Label18},
  };
  const char* section = "Settings Form";
  for (const Key& k : keys)
    k.component->SetCaption(shared::ReadCaption(file, section, k.key, k.component->Caption()));
  auto items = [&](ui::ComboBox* box, int firstKey) {
    std::vector<std::string> texts = box->Items();
    for (size_t i = 0; i < texts.size(); ++i)
      texts[i] = shared::ReadCaption(file, section, firstKey + static_cast<int>(i), texts[i]);
    // SetItems replaces the list, so the chosen row is saved here and restored after it.
    int chosen = box->ItemIndex();
    box->SetItems(texts);
    box->SetItemIndex(chosen);
  };
  items(ComboBox1, 25);
  items(ComboBox3, 49);
  items(ComboBox4, 65);
  for (int column = 0; column < 2; ++column)
    StringGrid1->SetColumnCaption(column,
                                  shared::ReadCaption(file, section, 31 + column, StringGrid1->ColumnCaption(column)));
  // Texts copied from the main menu.
  const std::pair<ui::Component*, const char*> copies[] = {
      {TabSheet6, "Undo1"},         {TabSheet7, "Tools1"},           {rec, "Rec"},
      {Label5, "View1"},            {support, "show_only_support"},  {favorites, "show_only_favorites"},
      {newBox, "show_only_new"},    {danger, "show_only_danger"},    {showinfo, "ShowInfo"},
      {nopaths, "notpath"},         {showtoolbar, "ShowToolbar1"},   {Showthemespanel, "ShowThemesPanel1"},
      {CheckBox3, "LogFile1"},      {CheckBox4, "Showlogwindow1"},   {CheckBox6, "Showseachbar1"},
      {CheckBox7, "Showplugininfo1"}, {BitBtn2, "Settings1"},        {BitBtn15, "Editfavorities1"},
  };
  // A main-window part that is not found leaves the caption as it is.
  for (const auto& [to, from] : copies)
    if (ui::Component* source = MainPart(from)) to->SetCaption(source->Caption());
}

// Builds the tool-bar dialog in code: a bottom panel with the size chooser and the Default button,
// and a checkbox list filling the rest. The handlers are wired last, after every control exists.
TToolBarForm::TToolBarForm(ui::Component* owner) : ui::Form(owner, "ToolBarForm") {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(300, 360);
  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetBevelOuter(ui::Bevel::None);
  Panel1->SetHeight(64);
  Panel1->SetAlign(ui::Align::Bottom);
  Label1 = new ui::Label(this, Panel1, "Label1");
  Label1->SetCaption("Button size");
  Label1->SetBounds(8, 8, 0, 0);
  ComboBox1 = new ui::ComboBox(this, Panel1, "ComboBox1");
  ComboBox1->SetBounds(8, 26, 160, 21);
  ComboBox1->SetItems({"Small    (16x16)", "Normal (24x24)", "Large   (32x32)"});
  ComboBox1->SetItemIndex(2);
  BitBtn1 = new ui::Button(this, Panel1, "BitBtn1");
  BitBtn1->SetCaption("Default");
  BitBtn1->SetBounds(200, 24, 80, 25);
  ListView1 = new ui::ListView(this, this, "ListView1");
  ListView1->SetAlign(ui::Align::Client);
  ListView1->SetCheckBoxes(true);
  ListView1->SetShowColumnHeaders(false);
  ListView1->AddColumn("", 260);
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  ListView1->OnItemChecked = [this](int row) { ListView1Change(row); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

void TToolBarForm::ComboBox1Change() {
  // Button sizes for the three entries; each is two pixels more than the picture size its item
  // names, so Large gives 34 by 34.
  static constexpr int kSizes[] = {18, 26, 34};
  int index = ComboBox1->ItemIndex();
  // An index out of range, such as -1 with nothing chosen, leaves the size unchanged, but the size
  // is still applied.
  if (index >= 0 && index < 3) Settings().toolButtonSize = {kSizes[index], kSizes[index]};
  ApplyToolButtonSize();
  if (ListView1->CanFocus()) ListView1->SetFocus();
  // The first row is selected, or none when the list is empty.
  ListView1->SetItemIndex(ListView1->Count() > 0 ? 0 : -1);
}

// A checked row shows its tool button and an unchecked row hides it.
void TToolBarForm::ListView1Change(int row) { ShowToolBarButton(row, ListView1->Checked(row)); }

// Default chooses the third size and then checks and shows every button, one row at a time.
void TToolBarForm::BitBtn1Click() {
  ComboBox1->SetItemIndex(2);
  ComboBox1Change();
  Settings().toolButtonSize.cx = 32;
  ApplyToolButtonSize();
  for (int i = 0; i < ListView1->Count(); ++i) {
    ListView1->SetChecked(i, true);
    ListView1Change(i);
  }
}

// Reads keys 1 and 2 of the ToolBarForm section, with the current captions as fallbacks.
void TToolBarForm::ApplyLanguage(const sys::IniSource& file) {
  Label1->SetCaption(shared::ReadCaption(file, "ToolBarForm", 1, Label1->Caption()));
  BitBtn1->SetCaption(shared::ReadCaption(file, "ToolBarForm", 2, BitBtn1->Caption()));
}

}  // namespace tweakmanager
