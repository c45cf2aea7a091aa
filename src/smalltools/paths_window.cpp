/*
 * The main window of the application-paths manager. Its list shows each alias with its command, in
 * red when CommandFileExists cannot find the file, and the panel below shows the selected entry's
 * name, command and folder. The buttons and keys lead to NewPathEntry, EditPathEntry,
 * DeletePathEntry and RunPathEntry, and the edit dialog calls back into LoadPathList, FindRow and
 * SelectEntry. Init must run after construction: tooltips, the running-copy check, the settings
 * and placement, the texts, then the list. Closing saves the placement and the settings.
 */
#include "smalltools/paths_window.h"

#include <initializer_list>

#include "shared/run_command_line.h"
#include "smalltools/app_paths.h"
#include "smalltools/path_edit_dialog.h"
#include "sys/text.h"
#include "ui/dialogs.h"

namespace smalltools {
namespace {

constexpr std::string_view kSection = "MainWindow";

}  // namespace

PathsMessages PathsMessages::Read(const ToolTexts& texts) {
  // Keys 13 to 19, in the order of the struct's fields; each default text is used when the
  // language file lacks its key.
  return {texts.Read(kSection, 13, "Enter the name of Psevdonim!"),
          texts.Read(kSection, 14, "This psevdonim name is already exists!"),
          texts.Read(kSection, 15, "Confirmation"),
          texts.Read(kSection, 16, "Do you really want to delete this item?"),
          texts.Read(kSection, 17, "The path succesfully added to psevdonims list!"),
          texts.Read(kSection, 18, "Replace it?"),
          texts.Read(kSection, 19, "Enter the command of Psevdonim!")};
}

PathsSetup PathsSetup::Of(const SmallTool& program) {
  PathsSetup setup;
  setup.settingsFile = program.SettingsFile();
  setup.texts = program.OpenTexts();
  // The messages are read from the texts opened just above, so the order of these steps matters.
  setup.messages = PathsMessages::Read(setup.texts);
  return setup;
}

PathsWindow::PathsWindow(ui::Component* owner, PathsSetup setup)
    : ui::Form(owner, "PathsWindow"), setup_(std::move(setup)) {
  SetCaption(kPathsCaption);
  SetClientSize(560, 400);
  // The list keeps a few rows above the details and the buttons.
  SetMinSize(kMinimumWidth, kMinimumHeight);

  Glyphs = new ui::ImageList(this, "Glyphs");
  constexpr const char* kGlyphs[] = {"PATHS_NEW", "PATHS_DELETE", "PATHS_EDIT", "PATHS_RUN"};
  // The order of the resources gives the image indexes 0 to 3 that the buttons use below.
  Glyphs->AddIconResources(kGlyphs);

  // The panel keeps a height of 130 at the bottom, and the list fills the rest of the client area.
  BottomPanel = ui::Make<ui::Panel>(
      this, this,
      {.name = "BottomPanel", .bounds = {0, 0, 0, 130}, .align = ui::Align::Bottom, .bevelOuter = ui::Bevel::None});

  PathList = ui::Make<ui::ListView>(this, this,
                                    {.name = "PathList",
                                     .align = ui::Align::Client,
                                     .gridLines = false,
                                     .columns = {{"Psevdonim", 150}, {"Path", 400}}});
  // Clicking refreshes the details as well, so a click on the row already selected also updates
  // them.
  PathList->OnSelectItem = [this](int, bool) { ShowPathDetails(); };
  PathList->OnClick = [this] { ShowPathDetails(); };
  PathList->OnDblClick = [this] { EditPathEntry(); };

  NameLabel =
      ui::Make<ui::Label>(this, BottomPanel, {.name = "NameLabel", .bounds = {8, 6, 544, 17}, .autoSize = false});
  CommandLabel =
      ui::Make<ui::Label>(this, BottomPanel, {.name = "CommandLabel", .bounds = {8, 26, 544, 17}, .autoSize = false});
  FolderLabel =
      ui::Make<ui::Label>(this, BottomPanel, {.name = "FolderLabel", .bounds = {8, 46, 544, 17}, .autoSize = false});
  BottomPanel->OnResize = [this] {
    // The labels keep equal margins on both sides: a client width of 560 minus 2 x 8 gives 544,
    // the width set above.
    int width = BottomPanel->ClientWidth() - NameLabel->Left() * 2;
    for (ui::Label* l : {NameLabel, CommandLabel, FolderLabel}) l->SetWidth(width);
  };

  NewButton = ui::Make<ToolButton>(this, BottomPanel,
                                   {.name = "NewButton",
                                    .caption = "New",
                                    .bounds = {8, 68, 100, 25},
                                    .images = Glyphs,
                                    .imageIndex = 0,
                                    .onClick = [this] { NewPathEntry(); }});
  DeleteButton = ui::Make<ToolButton>(this, BottomPanel,
                                      {.name = "DeleteButton",
                                       .caption = "Delete",
                                       .bounds = {114, 68, 100, 25},
                                       .images = Glyphs,
                                       .imageIndex = 1,
                                       .onClick = [this] { DeletePathEntry(); }});
  EditButton = ui::Make<ToolButton>(this, BottomPanel,
                                    {.name = "EditButton",
                                     .caption = "Edit",
                                     .bounds = {8, 98, 100, 25},
                                     .images = Glyphs,
                                     .imageIndex = 2,
                                     .onClick = [this] { EditPathEntry(); }});
  RunButton = ui::Make<ToolButton>(this, BottomPanel,
                                   {.name = "RunButton",
                                    .caption = "Run",
                                    .bounds = {114, 98, 100, 25},
                                    .images = Glyphs,
                                    .imageIndex = 3,
                                    .onClick = [this] { RunPathEntry(); }});
  for (ToolButton* b : {NewButton, DeleteButton, EditButton, RunButton})
    b->OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key, false); };

  PathList->OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key, false); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key, true); };
  SetActiveControl(PathList);
  // The settings are written only here. A failed write is reported, and the window still closes.
  OnClose = [this](ui::CloseAction&) {
    SaveWindowPlacement(*this, settings_);
    if (!WriteSmallToolSettings(setup_.settingsFile, settings_)) ReportFailure(*this, setup_.settingsFile);
  };
}

PathsWindow::~PathsWindow() = default;

void PathsWindow::Init() {
  const ui::Font& labelFont = NameLabel->GetFont();
  ui::Font tipFont;
  tipFont.name = labelFont.name;
  tipFont.size = labelFont.size;
  toolTips_ = CreateToolTips(*this, tipFont);
  if (setup_.checkRunningCopy) setup_.checkRunningCopy(*this);
  settings_ = ReadSmallToolSettings(setup_.settingsFile);
  // The placement is applied before the texts and the list are filled.
  LoadWindowPlacement(*this, settings_);
  ApplyTexts();
  LoadPathList();
}

void PathsWindow::ApplyTexts() {
  const ToolTexts& t = setup_.texts;
  SetMainCaption(*this, t.Read(kSection, 0, Caption()));
  NewButton->SetCaption(t.Read(kSection, 1, NewButton->Caption()));
  DeleteButton->SetCaption(t.Read(kSection, 2, DeleteButton->Caption()));
  EditButton->SetCaption(t.Read(kSection, 3, EditButton->Caption()));
  RunButton->SetCaption(t.Read(kSection, 4, RunButton->Caption()));
  PathList->SetColumnCaption(0, t.Read(kSection, 20, PathList->ColumnCaption(0)));
  PathList->SetColumnCaption(1, t.Read(kSection, 21, PathList->ColumnCaption(1)));
  // Each tip text comes from its key in section MainWindow, with the built-in English text as the
  // default.
  auto tip = [&](ui::Control* control, int key, const char* builtIn) {
    toolTips_->SetTip(control->Handle(), t.Read(kSection, key, builtIn));
  };
  tip(NewButton, 5, "Create new item");
  tip(DeleteButton, 6, "Delete item from list");
  tip(EditButton, 7, "Edit selected item");
  tip(RunButton, 8, "Run selected item command");
  tip(NameLabel, 9, "Name");
  tip(CommandLabel, 10, "Command associated with this name");
  tip(FolderLabel, 11, "Work path");
  tip(PathList, 12,
      "Red colour means that source file is not found and given pen name is off-hour and can be removed!");
}

void PathsWindow::LoadPathList() {
  std::vector<AppPathsEntry> entries = ReadAppPaths();
  PathList->BeginUpdate();
  PathList->Clear();
  for (const AppPathsEntry& entry : entries) {
    int row = PathList->AddItem(entry.name, {entry.command});
    // Red marks an alias whose command names no file that can be found.
    if (!CommandFileExists(entry.command)) PathList->SetItemTextColor(row, ui::clRed);
  }
  PathList->EndUpdate();
  bool any = PathList->Count() > 0;
  // New stays enabled with an empty list: it is the way to a first entry.
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{PathList, DeleteButton, RunButton, NameLabel, CommandLabel, FolderLabel})
    control->SetEnabled(any);
  // With an empty list nothing is selected, and ShowPathDetails clears the three labels.
  if (any) PathList->SetItemIndex(0);
  ShowPathDetails();
}

void PathsWindow::ShowPathDetails() {
  int row = PathList->ItemIndex();
  // The list holds only the name and the command, so the folder is read from the registry each
  // time a row is shown.
  std::string name = row < 0 ? std::string() : PathList->ItemText(row, 0);
  NameLabel->SetCaption(name);
  CommandLabel->SetCaption(row < 0 ? std::string() : PathList->ItemText(row, 1));
  FolderLabel->SetCaption(row < 0 ? std::string() : ReadAppPathFolder(name));
}

void PathsWindow::NewPathEntry() {
  PathEditDialog* dialog = editDialog_.Get();
  // Without a dialog factory, New does nothing.
  if (!dialog) return;
  dialog->ApplyTexts();
  dialog->Fill(PathEditDialog::Mode::New, {}, {}, {});
  dialog->ShowModal();
  // The focus goes back to the list once the modal dialog closes.
  PathList->SetFocus();
}

void PathsWindow::EditPathEntry() {
  int row = PathList->ItemIndex();
  if (row < 0) return;
  PathEditDialog* dialog = editDialog_.Get();
  if (!dialog) return;
  std::string name = PathList->ItemText(row, 0);
  dialog->ApplyTexts();
  // The command comes from the list row as it was loaded; only the folder is read fresh.
  dialog->Fill(PathEditDialog::Mode::Edit, name, PathList->ItemText(row, 1), ReadAppPathFolder(name));
  dialog->ShowModal();
  PathList->SetFocus();
}

void PathsWindow::DeletePathEntry() {
  int row = PathList->ItemIndex();
  if (row < 0) return;
  std::string name = PathList->ItemText(row, 0);
  const PathsMessages& m = setup_.messages;
  bool yes = ui::CurrentDialogs().MessageDialog(m.deleteQuestion + "\n\r" + name, m.deleteTitle,
                                                MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (yes) {
    // An alias gone meanwhile is no failure: the list shows it gone.
    if (!DeleteAppPath(name) && GetLastError() != ERROR_FILE_NOT_FOUND) ReportFailure(*this, name);
    LoadPathList();
    // The selection moves up one row: deleting row 3 selects row 2, and deleting row 0 keeps row
    // 0. Answering No keeps the row as it was.
    row = row > 0 ? row - 1 : 0;
  }
  PathList->SetFocus();
  // The row is selected only when it still exists, which fails once the list has become empty.
  if (row < PathList->Count()) {
    PathList->SetItemIndex(row);
    PathList->MakeVisible(row);
  }
  ShowPathDetails();
}

void PathsWindow::RunPathEntry() {
  int row = PathList->ItemIndex();
  if (row < 0) return;
  // The list's command text is run as it stands, with its quotes and arguments.
  shared::RunCommandLine(PathList->ItemText(row, 1));
}

int PathsWindow::FindRow(const std::string& name) const {
  // Names compare ignoring case, as registry key names do.
  for (int row = 0; row < PathList->Count(); ++row)
    if (sys::SameText(PathList->ItemText(row, 0), name)) return row;
  return -1;
}

void PathsWindow::SelectEntry(const std::string& name, bool focus) {
  if (focus) PathList->SetFocus();
  int row = FindRow(name);
  // A name that is not in the list leaves the selection and the details as they were.
  if (row < 0) return;
  PathList->SetItemIndex(row);
  PathList->MakeVisible(row);
  ShowPathDetails();
}

void PathsWindow::KeyDown(WORD& key, bool onWindow) {
  switch (key) {
    case VK_DELETE:
      DeletePathEntry();
      break;
    case VK_RETURN:
      // Enter that reaches the form's own handler is left unhandled, and the key is not cleared.
      if (onWindow) return;
      EditPathEntry();
      break;
    case VK_F3:
      EditPathEntry();
      break;
    case VK_ESCAPE:
      Close();
      break;
    case VK_INSERT:
      NewPathEntry();
      break;
    case VK_F7:
      RunPathEntry();
      break;
    default:
      return;
  }
  // Clearing the key stops a handled key from going on to other handlers; unhandled keys return
  // above and keep their value.
  key = 0;
}

}  // namespace smalltools
