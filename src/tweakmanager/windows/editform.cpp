/*
 * A modal editor for the general part of one plug-in INI file. NewPlugin and EditPlugin, hooked to
 * main-window commands by WireEditorCommands, do three things: open the file as file_, reset the
 * controls and show the form modally. Picking a file in the drive, folder and file lists swaps
 * file_ to that file. Values pass between file and controls through a PluginEditorFields value:
 * LoadPluginFields fills it, ShowFields puts it on the controls and keeps it in shown_, and Fields
 * reads it back for SavePluginFields. isNew_, saved_ and createdFile_ let CloseQuery ask before a
 * new plug-in is abandoned, and then delete the temp.plg that New made. The parameters button
 * passes the same IniFile object to the parameter editor and rereads the object list after that
 * editor closes.
 */
#include "tweakmanager/windows/editform.h"

#include <chrono>

#include "shared/split_list.h"
#include "sys/files.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/editobjectform.h"
#include "tweakmanager/windows/editor_parts.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/subjform.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Today's date as a calendar date, passed both when the fields are cleared and when they are
// loaded.
std::chrono::year_month_day TodayDate() { return std::chrono::year_month_day{Today()}; }

}  // namespace

TEditForm::TEditForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "EditForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  // Lets the form's OnKeyDown see Enter and Escape before the focused control does.
  SetKeyPreview(true);
  SetClientSize(720, 548);

  DriveComboBox1 = new ui::DriveComboBox(this, this, "DriveComboBox1");
  DriveComboBox1->SetBounds(8, 8, 220, 21);
  DirectoryListBox1 = new ui::DirectoryListBox(this, this, "DirectoryListBox1");
  DirectoryListBox1->SetBounds(8, 36, 220, 124);
  FileListBox1 = new ui::FileListBox(this, this, "FileListBox1");
  FileListBox1->SetBounds(8, 166, 220, 140);
  // Only .plg files are listed, so a click in the list hands a plug-in file to FileListBox1Change.
  FileListBox1->SetMask("*.plg");
  ui::LinkFileLists(*DriveComboBox1, *DirectoryListBox1, *FileListBox1);
  // A click, not a selection change, loads the clicked file in place of the current one.
  FileListBox1->OnClick = [this] { FileListBox1Change(); };
  Edit6 = new ui::Edit(this, this, "Edit6");
  Edit6->SetBounds(8, 312, 220, 21);
  Edit6->SetReadOnly(true);
  ListBox1 = new ui::ListBox(this, this, "ListBox1");
  ListBox1->SetBounds(8, 340, 220, 160);
  BitBtn1 = new ui::Button(this, this, "BitBtn1");
  BitBtn1->SetCaption("Редактировать параметры");
  BitBtn1->SetBounds(8, 506, 220, 25);
  // Stays disabled until ShowFields finds at least one parameter.
  BitBtn1->SetEnabled(false);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };

  GroupBox1 = new ui::GroupBox(this, this, "GroupBox1");
  GroupBox1->SetCaption("Общие свойства плагина");
  GroupBox1->SetBounds(236, 4, 476, 500);
  ui::Control* g = GroupBox1;
  // The field column: x = 134 and w = 332 end at 466, inside the group's width of 476; the theme
  // buttons sit at x + w - 26 = 440.
  constexpr int x = 134, w = 332;
  ui::Make<ui::Label>(this, g, {.name = "Label1", .caption = "Название", .bounds = {8, 20 + kCaptionDrop}});
  Edit1 = new ui::Edit(this, g, "Edit1");
  Edit1->SetBounds(x, 20, w, 21);
  ui::Make<ui::Label>(this, g, {.name = "Label2", .caption = "Версия", .bounds = {8, 46 + kCaptionDrop}});
  Edit2 = new ui::Edit(this, g, "Edit2");
  Edit2->SetBounds(x, 46, 100, 21);
  ui::Make<ui::Label>(this, g, {.name = "Label3", .caption = "Автор", .bounds = {244, 46 + kCaptionDrop}});
  Edit3 = new ui::Edit(this, g, "Edit3");
  Edit3->SetBounds(290, 46, 176, 21);
  ui::Make<ui::Label>(this, g, {.name = "Label4", .caption = "Дата", .bounds = {8, 72 + kCaptionDrop}});
  DateTimePicker1 = new ui::DateTimePicker(this, g, "DateTimePicker1");
  DateTimePicker1->SetBounds(x, 72, 120, 21);
  DateTimePicker1->SetFormat("dd.MM.yyyy");
  ui::Make<ui::Label>(this, g, {.name = "Label5", .caption = "Флаги", .bounds = {256, 72 + kCaptionDrop}});
  CheckListBox1 = new ui::CheckListBox(this, g, "CheckListBox1");
  CheckListBox1->SetBounds(310, 72, 156, 22);
  // One flag, index 0, which ShowFields and Fields map to the danger field.
  CheckListBox1->SetItems({"danger"});
  ui::Make<ui::Label>(this, g, {.name = "Label6", .caption = "Поддержив системы", .bounds = {8, 100 + kCaptionDrop}});
  CheckListBox2 = new ui::CheckListBox(this, g, "CheckListBox2");
  CheckListBox2->SetBounds(x, 100, w, 60);
  CheckListBox2->SetColumns(3);
  // Item i stands for entry i of the fields' systems array, for the first kEditorSystemCount
  // items.
  std::vector<std::string> systems(std::begin(kEditorSystems), std::end(kEditorSystems));
  CheckListBox2->SetItems(systems);
  ui::Make<ui::Label>(this, g, {.name = "Label7", .caption = "Темы", .bounds = {8, 166 + kCaptionDrop}});
  ListBox3 = new ui::ListBox(this, g, "ListBox3");
  ListBox3->SetBounds(x, 166, w - 30, 58);
  Button1 = new ui::Button(this, g, "Button1");
  Button1->SetCaption("+");
  Button1->SetBounds(x + w - 26, 166, 26, 26);
  // Opens the theme chooser modally; nothing is added to the list by this handler itself.
  Button1->OnClick = [this] { ui::CurrentDialogs().ShowModal(*program.forms.SubjForm); };
  Button3 = new ui::Button(this, g, "Button3");
  Button3->SetCaption("-");
  Button3->SetBounds(x + w - 26, 196, 26, 26);
  Button3->OnClick = [this] { Button3Click(); };
  ui::Make<ui::Label>(this, g, {.name = "Label8", .caption = "Запреты", .bounds = {8, 230 + kCaptionDrop}});
  Edit5 = new ui::Edit(this, g, "Edit5");
  Edit5->SetBounds(x, 230, w, 21);
  ui::Make<ui::Label>(this, g, {.name = "Label9", .caption = "Описание", .bounds = {8, 256 + kCaptionDrop}});
  Memo1 = new ui::Memo(this, g, "Memo1");
  Memo1->SetBounds(x, 256, w, 60);
  Memo1->SetScrollBars(ui::ScrollBars::Vertical);
  ui::Make<ui::Label>(this, g, {.name = "Label10", .caption = "Список языков", .bounds = {8, 322 + kCaptionDrop}});
  ListBox2 = new ui::ListBox(this, g, "ListBox2");
  ListBox2->SetBounds(x, 322, w, 42);
  ui::Make<ui::Label>(this, g, {.name = "Label11", .caption = "Список запуска", .bounds = {8, 370 + kCaptionDrop}});
  StringGrid1 = new ui::StringGrid(this, g, "StringGrid1");
  StringGrid1->SetBounds(x, 370, w, 120);
  StringGrid1->SetShowColumnHeaders(false);
  // Two unheaded columns: column 0 holds the first of each run row's pair, column 1 the second.
  StringGrid1->AddColumn("", 140);
  StringGrid1->AddColumn("", 200);

  BitBtn4 = new ui::Button(this, this, "BitBtn4");
  BitBtn4->SetCaption("Сохранить");
  BitBtn4->SetBounds(536, 514, 84, 25);
  // Without an open file, Save only closes the window.
  BitBtn4->OnClick = [this] {
    if (!file_)
      Close();
    else
      (void)SavePluginFromEditor();  // it tells why it stops
  };
  BitBtn5 = new ui::Button(this, this, "BitBtn5");
  BitBtn5->SetCaption("Отмена");
  BitBtn5->SetBounds(628, 514, 84, 25);
  BitBtn5->OnClick = [this] { Close(); };

  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN) {
      // Zeroing the key marks it handled, so Enter saves instead of acting in the focused control.
      key = 0;
      if (file_) (void)SavePluginFromEditor();  // it tells why it stops
    } else if (key == VK_ESCAPE) {
      key = 0;
      Close();
    }
  };
  OnCloseQuery = [this](bool& canClose) { CloseQuery(canClose); };
}

void WireEditorCommands(Tmainform& m) {
  // Both lambdas look the editor up at click time; the main menu and the tree pop-up share them,
  // newplugin with Newplugin1 and Editplugin with N16.
  auto create = [&m] { m.program.forms.EditForm->NewPlugin(); };
  auto edit = [&m] { m.program.forms.EditForm->EditPlugin(); };
  m.newplugin->OnClick = create;
  m.Newplugin1->OnClick = create;
  m.Editplugin->OnClick = edit;
  m.N16->OnClick = edit;
}

void TEditForm::NewPlugin() {
  std::string folder = program.Folders().pluginsFolder;
  // For example, folder "C:\TM\Plugins" gives "C:\TM\Plugins\temp.plg"; the backslash is added
  // only when the folder lacks one.
  std::string path = sys::IncludeTrailingBackslash(folder) + kNewPluginName;
  // An existing temp.plg is another's: the editor neither marks nor deletes it.
  createdFile_.clear();
  if (!sys::FileExists(path)) {
    // Writing an empty PluginType under [main] creates the file; on failure, message 132 is shown
    // with the path and the editor does not open.
    if (!sys::IniFile(path).WriteString("main", "PluginType", "")) {
      ReportFailure(program, 132, "\r\n" + path);
      return;
    }
    // Set only when this call made the file, so CloseQuery deletes nothing it did not create.
    createdFile_ = path;
  }
  // isNew_ with saved_ false makes CloseQuery ask before the window closes.
  isNew_ = true;
  saved_ = false;
  DirectoryListBox1->SetDirectory(folder);
  FileListBox1->SetFileName(path);
  Edit6->SetText(path);
  file_ = std::make_unique<sys::IniFile>(path);
  // A new plug-in is only cleared, never loaded, so the content of an existing temp.plg is not
  // shown.
  ClearPluginEditor();
  ui::CurrentDialogs().ShowModal(*this);
}

void TEditForm::EditPlugin() {
  // Nothing opens when the main window shows no plug-in.
  tweakmanager::PluginFile* plugin = ShownPlugin(program);
  if (!plugin) return;
  // An edit is never new, so closing it asks nothing and deletes nothing.
  isNew_ = false;
  createdFile_.clear();
  saved_ = false;
  std::string path = plugin->FileName();
  DirectoryListBox1->SetDirectory(sys::ExtractFilePath(path));
  FileListBox1->SetFileName(path);
  Edit6->SetText(path);
  file_ = std::make_unique<sys::IniFile>(path);
  // Clearing first matters: LoadPluginIntoEditor starts from Fields(), the controls' values, and
  // the file's values are filled into those.
  ClearPluginEditor();
  LoadPluginIntoEditor();
  ui::CurrentDialogs().ShowModal(*this);
}

void TEditForm::FileListBox1Change() {
  std::string path = FileListBox1->FileName();
  // An empty name leaves the open file as it is.
  if (path.empty()) return;
  Edit6->SetText(path);
  // Only the file changes; isNew_ and createdFile_ stay, so a New session that moves to another
  // file still deletes its temp.plg on cancel and saves to the clicked file.
  file_ = std::make_unique<sys::IniFile>(path);
  ClearPluginEditor();
  LoadPluginIntoEditor();
}

void TEditForm::ClearPluginEditor() { ShowFields(ClearedEditorFields(program.Language().Name(), TodayDate())); }

void TEditForm::LoadPluginIntoEditor() {
  if (!file_) return;
  PluginEditorFields fields = Fields();
  // The fields go in holding the cleared controls' values and come back with what the file gives.
  EditorLoadResult result = LoadPluginFields(*file_, program.Language().Name(), TodayDate(), fields);
  ShowFields(fields);
  // The fields are shown before either report, so what could be read is visible; a file with no
  // [main] gives message 133 with its name, and a rejected date gives 134 with the date quoted.
  if (!result.hasMain)
    ReportFailure(program, 133, "\r\n" + file_->FileName());
  else if (!result.badDate.empty())
    ReportFailure(program, 134, " \"" + result.badDate + "\"");
}

void TEditForm::ShowFields(const PluginEditorFields& f) {
  // The whole value is kept, so Fields can carry back the members no control shows.
  shown_ = f;
  ListBox1->SetItems(f.objects);
  BitBtn1->SetEnabled(ListBox1->Count() > 0);
  Edit1->SetText(f.name);
  Edit2->SetText(f.version);
  Edit3->SetText(f.author);
  DateTimePicker1->SetDate(f.date);
  for (size_t i = 0; i < kEditorSystemCount; ++i) CheckListBox2->SetChecked(static_cast<int>(i), f.systems[i]);
  CheckListBox1->SetChecked(0, f.danger);
  ListBox3->SetItems(f.themes);
  Edit5->SetText(f.restrictions);
  Memo1->SetText(f.info);
  ListBox2->SetItems(f.languages);
  StringGrid1->SetRowCount(0);
  // With runKeysFixed, the first column, holding the keys, becomes fixed; for example, 3 run rows
  // give a 3-row grid with pair.first in column 0 and pair.second in column 1.
  StringGrid1->SetFixedCols(f.runKeysFixed ? 1 : 0);
  StringGrid1->SetRowCount(static_cast<int>(f.runRows.size()));
  for (size_t row = 0; row < f.runRows.size(); ++row) {
    StringGrid1->SetCell(0, static_cast<int>(row), f.runRows[row].first);
    StringGrid1->SetCell(1, static_cast<int>(row), f.runRows[row].second);
  }
}

PluginEditorFields TEditForm::Fields() const {
  // Starting from shown_ keeps every member the controls don't cover.
  PluginEditorFields f = shown_;
  // Called before the grid is read, so an open cell edit is ended first.
  StringGrid1->EndEdit();
  f.objects = ListBox1->Items();
  f.name = Edit1->Text();
  f.version = Edit2->Text();
  f.author = Edit3->Text();
  f.date = DateTimePicker1->Date();
  for (size_t i = 0; i < kEditorSystemCount; ++i) f.systems[i] = CheckListBox2->Checked(static_cast<int>(i));
  f.danger = CheckListBox1->Checked(0);
  f.themes = ListBox3->Items();
  f.restrictions = Edit5->Text();
  // The description is one line of the file.
  f.info = OneLine(Memo1->Text());
  f.languages = ListBox2->Items();
  // The run list is rebuilt from the grid row by row, so a row removed from the grid is gone from
  // the saved fields.
  f.runRows.clear();
  for (int row = 0; row < StringGrid1->RowCount(); ++row)
    f.runRows.emplace_back(StringGrid1->Cell(0, row), StringGrid1->Cell(1, row));
  return f;
}

bool TEditForm::SavePluginFromEditor() {
  // With no file there is nothing to save; the editor closes and reports false.
  if (!file_) {
    Close();
    return false;
  }
  // Fields() gives the controls' current values; SavePluginFields decides which check stops the
  // save first.
  EditorSaveStop stop = SavePluginFields(*file_, program.Language().Name(), Fields());
  // Each stop shows its message, moves focus to the control to correct and keeps the editor open.
  auto fail = [](const std::string& text, ui::Control* focus) {
    ui::ShowMessage(text);
    focus->SetFocus();
    return false;
  };
  switch (stop) {
    case EditorSaveStop::NoVersion:
      return fail("Не введена версия программы!", Edit2);
    case EditorSaveStop::NoSystem:
      return fail("Не выделенно ни одной поддерживаемой сиситемы!", CheckListBox2);
    case EditorSaveStop::NoTheme:
      return fail("Нет ни одной темы!", ListBox3);
    case EditorSaveStop::NoName:
      return fail("Не введено название плагина!", Edit1);
    case EditorSaveStop::WriteFailed:
      // Message 135 is shown with the file name, and focus goes to the Save button.
      return fail(program.Message(135) + "\r\n" + file_->FileName(), BitBtn4);
    case EditorSaveStop::None:
      break;
  }
  // saved_ is set before Close, so CloseQuery lets a saved new plug-in close without asking or
  // deleting its file.
  saved_ = true;
  SetModalResult(ui::ModalResult::Ok);
  Close();
  // Reloads the selected tree node in the main window's pane, so the plug-in window shows what was
  // saved; skipped when the main window does not exist.
  if (Tmainform* main = program.forms.mainform.IfCreated()) main->Pane().PluginsTreeChange(SelectedNode(program));
  return true;
}

void TEditForm::CloseQuery(bool& canClose) {
  // Only an unsaved new plug-in asks; edits and saved plug-ins close at once.
  if (!isNew_ || saved_) return;
  if (ui::CurrentDialogs().MessageDialog("Вы действительно хотите отменить создание нового плагина?",
                                         program.Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES) {
    // Any answer but Yes keeps the editor open and the file in place.
    canClose = false;
    return;
  }
  // Only the file this New made goes, whichever file the lists show now.
  // Best-effort clean-up of the file this New made.
  if (!createdFile_.empty()) (void)sys::DeleteFile(createdFile_);
  createdFile_.clear();
  // Cleared so a later close in the same session does not ask again.
  isNew_ = false;
}

void TEditForm::Button3Click() {
  int row = ListBox3->ItemIndex();
  // Row 0 is never removed, and -1 (no selection) does nothing; for example, with three themes
  // only rows 1 and 2 can go.
  if (row <= 0) return;
  ListBox3->DeleteItem(row);
}

// Appends without checking whether the theme is already listed.
void TEditForm::AddTheme(const std::string& path) { ListBox3->AddItem(path); }

void TEditForm::BitBtn1Click() {
  // Needs an open file and at least one parameter.
  if (!file_ || ListBox1->Count() == 0) return;
  TEditObjectForm& parameters = *program.forms.EditObjectForm;
  // The parameter editor gets this same IniFile object, and its list comes from the file's [main]
  // objects split at commas, not from ListBox1.
  parameters.Open(*file_, shared::SplitToList(file_->ReadString("main", "objects", ""), ','));
  ui::CurrentDialogs().ShowModal(parameters);
  // A parameter deleted there has left [main] objects too.
  std::vector<std::string> objects = shared::SplitToList(file_->ReadString("main", "objects", ""), ',');
  ListBox1->SetItems(objects);
  // shown_ gets the reread list as well, so it stays in step with ListBox1.
  shown_.objects = objects;
  BitBtn1->SetEnabled(ListBox1->Count() > 0);
}

}  // namespace tweakmanager
