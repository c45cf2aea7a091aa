/*
 * Runs the search window. The constructor builds a top panel with the text, history and option
 * boxes, a bottom panel with status and commands, and a grid of hits in between. Option boxes
 * start from the settings and write back to them when clicked. Button1Click owns the run: running_
 * blocks nesting, restart_ asks the current run to start over, and stop_ (set on close) ends it.
 * Search reads each plug-in file, lets window messages through before each one, and returns early
 * when either flag is set.
 */
#include "tweakmanager/windows/searchform.h"

#include <algorithm>
#include <set>

#include "shared/language_applier.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

constexpr int kColumns = 4;
// Column 0 takes title key 16, column 1 key 14, column 2 key 15 and column 3 key 13.
constexpr int kColumnTitleKeys[kColumns] = {16, 14, 15, 13};  // keys of columns 0 to 3

}  // namespace

TForm8::TForm8(ui::Component* owner, TweakManager& tweakManager) : ui::Form(owner, "Form8"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetClientSize(600, 420);
  SetStayOnTop(true);
  SetKeyPreview(true);
  const TweakSettings& s = program.settings;

  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(132);
  Label1 = new ui::Label(this, Panel1, "Label1");
  Label1->SetCaption("Search text");
  Label1->SetBounds(8, 10, 80, 16);
  SeachComboBox = new ui::EditComboBox(this, Panel1, "SeachComboBox");
  SeachComboBox->SetBounds(92, 6, 400, 24);
  SpeedButton1 = new ui::Button(this, Panel1, "SpeedButton1");
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetBounds(500, 6, 26, 23);
  // This stays hidden; SpeedButton1Click sizes it with the top panel.
  Bevel1 = new ui::Panel(this, Panel1, "Bevel1");
  Bevel1->SetBounds(0, 0, 1, 128);
  Bevel1->SetVisible(false);
  GroupBox1 = new ui::GroupBox(this, Panel1, "GroupBox1");
  GroupBox1->SetCaption("Options");
  GroupBox1->SetBounds(8, 36, 170, 90);
  CheckBox2 = ui::Make<ui::CheckBox>(
      this, GroupBox1,
      {.name = "CheckBox2", .caption = "Case sensitive", .bounds = {10, 22, 150, 20}, .checked = s.searchCase});
  CheckBox8 = ui::Make<ui::CheckBox>(
      this, GroupBox1,
      {.name = "CheckBox8", .caption = "Dinamic search", .bounds = {10, 48, 150, 20}, .checked = s.searchDinamic});
  GroupBox2 = new ui::GroupBox(this, Panel1, "GroupBox2");
  GroupBox2->SetCaption("Where");
  GroupBox2->SetBounds(186, 36, 340, 90);
  CheckBox3 = ui::Make<ui::CheckBox>(this, GroupBox2,
                                     {.name = "CheckBox3",
                                      .caption = "In plugin names",
                                      .bounds = {10, 22, 150, 20},
                                      .checked = s.searchInPluginNames});
  CheckBox4 = ui::Make<ui::CheckBox>(this, GroupBox2,
                                     {.name = "CheckBox4",
                                      .caption = "In parametr names",
                                      .bounds = {10, 48, 150, 20},
                                      .checked = s.searchInParamNames});
  CheckBox6 = ui::Make<ui::CheckBox>(
      this, GroupBox2,
      {.name = "CheckBox6", .caption = "In sources", .bounds = {175, 22, 150, 20}, .checked = s.searchInSource});
  CheckBox7 = ui::Make<ui::CheckBox>(
      this, GroupBox2,
      {.name = "CheckBox7", .caption = "In descriptions", .bounds = {175, 48, 150, 20}, .checked = s.searchInInfo});

  Panel2 = new ui::Panel(this, this, "Panel2");
  Panel2->SetAlign(ui::Align::Bottom);
  Panel2->SetHeight(58);
  Label2 = new ui::Label(this, Panel2, "Label2");
  Label2->SetBounds(8, 4, 400, 16);
  Button1 = ui::Make<ui::Button>(this, Panel2, {.name = "Button1", .caption = "Start", .bounds = {8, 24, 130, 26}});
  Button2 = ui::Make<ui::Button>(this, Panel2,
                                 {.name = "Button2", .caption = "Clear seach history", .bounds = {146, 24, 130, 26}});
  Button3 = ui::Make<ui::Button>(this, Panel2,
                                 {.name = "Button3", .caption = "Go to selected...", .bounds = {284, 24, 130, 26}});
  Button4 = ui::Make<ui::Button>(this, Panel2,
                                 {.name = "Button4", .caption = "Selected from tree", .bounds = {422, 24, 130, 26}});

  StringGrid1 = new ui::ListView(this, this, "StringGrid1");
  StringGrid1->SetAlign(ui::Align::Client);
  // Titles stay empty until ApplyLanguage sets them.
  for (int i = 0; i < kColumns; ++i) StringGrid1->AddColumn("", 145);
  StringGrid1->SetGridLines(true);

  ShowHistory();
  // The group boxes are created visible, so this toggle hides them. It also writes the same hidden
  // state back to the settings.
  if (!s.searchOptionsVisible) SpeedButton1Click();

  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  StringGrid1->OnDblClick = [this] { Button3Click(); };
  // Each of these stores the options and searches again at once. Button1Click does nothing while
  // the text is empty.
  for (ui::CheckBox* box : {CheckBox2, CheckBox3, CheckBox4, CheckBox6, CheckBox7})
    box->OnClick = [this] {
      OptionChanged();
      Button1Click();
    };
  // Dynamic search searches only when it is turned on; turning it off just stores the option.
  CheckBox8->OnClick = [this] {
    OptionChanged();
    if (CheckBox8->Checked()) Button1Click();
  };
  // Typing searches on every change only with dynamic search. While a search runs, each change
  // sets restart_ instead.
  SeachComboBox->OnChange = [this] {
    if (CheckBox8->Checked()) Button1Click();
  };
  OnShow = [this] {
    if (SeachComboBox->CanFocus()) SeachComboBox->SetFocus();
  };
  // A search in progress sees stop_ at its next file, returns, and its loop ends.
  OnClose = [this](ui::CloseAction&) { stop_ = true; };
  // KeyPreview lets the form see these keys first. Setting key to 0 keeps the focused control from
  // also handling them. F1 opens the language's help file at search.htm.
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN) {
      key = 0;
      Button1Click();
    } else if (key == VK_ESCAPE) {
      key = 0;
      Close();
    } else if (key == VK_F1) {
      key = 0;
      ui::ShowHtmlHelp(Handle(), "help_" + program.Language().Name() + ".chm", "search.htm");
    }
  };
}

void TForm8::ApplyLanguage(const sys::IniSource& file) {
  // The titles have no built-in text; their keys run against the columns' order.
  shared::LanguageApplier texts(file);
  for (int i = 0; i < kColumns; ++i) texts.Columns("SearchForm", kColumnTitleKeys[i], StringGrid1, i, 1);
}

// Dynamic search is not part of the options; it only decides when a search starts.
SearchOptions TForm8::Options() const {
  return {.caseSensitive = CheckBox2->Checked(),
          .inPluginNames = CheckBox3->Checked(),
          .inParamNames = CheckBox4->Checked(),
          .inSources = CheckBox6->Checked(),
          .inDescriptions = CheckBox7->Checked()};
}

void TForm8::OptionChanged() {
  TweakSettings& s = program.settings;
  s.searchCase = CheckBox2->Checked();
  s.searchDinamic = CheckBox8->Checked();
  s.searchInPluginNames = CheckBox3->Checked();
  s.searchInParamNames = CheckBox4->Checked();
  s.searchInSource = CheckBox6->Checked();
  s.searchInInfo = CheckBox7->Checked();
}

void TForm8::ShowHistory() { SeachComboBox->SetItems(program.settings.searchHistory); }

void TForm8::Button1Click() {
  // Nothing happens while the tree is loading or the text is empty, not even a restart request.
  if (TreeLoading(program) || SeachComboBox->Caption().empty()) return;
  // The search in progress takes the new request up at its next file.
  if (running_) {
    restart_ = true;
    return;
  }
  running_ = true;
  stop_ = false;
  // The destructor clears running_ on every way out of this method, including an exception.
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  // Repeats while requests came in during the run, unless the window was closed. Example: typing
  // "ab" while "a" is searched makes the "a" run return at its next file, and the loop then
  // searches "ab".
  do {
    restart_ = false;
    Search();
  } while (restart_ && !stop_);
}

void TForm8::Search() {
  std::string text = SeachComboBox->Caption();
  if (text.empty()) return;
  SearchOptions options = Options();
  std::string language = program.Language().Name();
  // Message 32 shows while searching; message 30 and the count replace it at the end.
  Label2->SetCaption(program.Message(32));
  ui::HourglassCursor hourglass;
  // Under the titles one empty row, which each hit fills before it adds the next.
  StringGrid1->Clear();
  StringGrid1->AddItem("", {"", "", ""});
  std::vector<std::string>& history = program.settings.searchHistory;
  size_t before = history.size();
  // The list gains an entry only when the history's size changed, so a text already kept is not
  // listed twice.
  AddToHistory(history, text);
  if (history.size() != before) SeachComboBox->AddItem(text);
  const std::string& folder = program.Folders().pluginsFolder;
  int found = 0;
  // Without the Plugins folder the grid keeps only its empty row and the count is 0.
  if (sys::DirectoryExists(folder)) {
    for (const sys::FolderEntry& entry : sys::ListFolder(folder)) {
      if (entry.isDirectory) continue;
      // Clicks, typing and closing run here. They can set restart_ or stop_, which are checked
      // right after. An early return leaves the hits so far and skips the count.
      ui::App().ProcessMessages();
      if (stop_ || restart_) return;
      sys::IniReader ini(folder + "\\" + entry.name);
      std::vector<SearchHit> hits;
      SearchPluginFile(ini, text, options, language, hits);
      for (const SearchHit& hit : hits) {
        // The hit fills the current empty last row, then a new empty row is added. Cells go value,
        // section, key and path into columns 0 to 3.
        int last = StringGrid1->Count() - 1;
        const std::string* cells[kColumns] = {&hit.value, &hit.section, &hit.key, &hit.path};
        for (int column = 0; column < kColumns; ++column) StringGrid1->SetItemText(last, column, *cells[column]);
        StringGrid1->AddItem("", {"", "", ""});
      }
      found += static_cast<int>(hits.size());
    }
  }
  // With hits the trailing empty row goes; without, it stays under the titles.
  if (StringGrid1->Count() > 1) StringGrid1->DeleteItem(StringGrid1->Count() - 1);
  Label2->SetCaption(program.Message(30) + ": " + std::to_string(found));
}

void TForm8::Button2Click() {
  program.settings.searchHistory.clear();
  ShowHistory();
}

// Only the file name of the hit's path in column 3 is passed on. The empty row and rows without a
// path do nothing.
void TForm8::Button3Click() {
  int row = StringGrid1->ItemIndex();
  if (row < 0 || row >= StringGrid1->Count()) return;
  std::string path = StringGrid1->ItemText(row, 3);
  if (path.empty()) return;
  JumpToFavorite(program, sys::ExtractFileName(path));
}

// Paths are lower-cased into a set, so case variants of one file merge and the list comes out
// sorted.
void TForm8::Button4Click() {
  std::set<std::string> paths;
  for (int row = 0; row < StringGrid1->Count(); ++row) {
    std::string path = StringGrid1->ItemText(row, 3);
    if (!path.empty()) paths.insert(sys::LowerCase(path));
  }
  BuildTreeFromList(program, std::vector<std::string>(paths.begin(), paths.end()));
}

// Toggles the option boxes and fits the top panel to them. At design size, shown gives 36+90=126
// and hidden gives 6+24+3=33. The panel is then 4 pixels taller, 130 or 37, and the choice is kept
// in the settings.
void TForm8::SpeedButton1Click() {
  bool show = !GroupBox1->Visible();
  for (ui::GroupBox* box : {GroupBox1, GroupBox2}) {
    box->SetVisible(show);
    box->SetEnabled(show);
  }
  int height = show ? GroupBox2->Top() + GroupBox2->Height() : SeachComboBox->Top() + 24 + 3;
  Bevel1->SetHeight(height);
  Panel1->SetHeight(height + 4);
  program.settings.searchOptionsVisible = show;
}

}  // namespace tweakmanager
