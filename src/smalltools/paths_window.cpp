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
  return {texts.Read(kSection, 13, "Enter the name of Psevdonim!"),
          texts.Read(kSection, 14, "This psevdonim name is already exists!"),
          texts.Read(kSection, 15, "Confirmation"), texts.Read(kSection, 16, "Do you really want to delete this item?"),
          texts.Read(kSection, 17, "The path succesfully added to psevdonims list!"),
          texts.Read(kSection, 18, "Replace it?")};
}

PathsWindow::PathsWindow(ui::Component* owner, PathsSetup setup) : ui::Form(owner, "PathsWindow"), setup_(std::move(setup)) {
  SetCaption(kPathsCaption);
  SetClientSize(560, 400);
  SetMinSize(320, 240);

  Glyphs = new ui::ImageList(this, "Glyphs");
  for (const char* picture : {"PATHS_NEW", "PATHS_DELETE", "PATHS_EDIT", "PATHS_RUN"}) Glyphs->AddIconResource(picture);

  BottomPanel = new ui::Panel(this, this, "BottomPanel");
  BottomPanel->SetBevelOuter(ui::Bevel::None);
  BottomPanel->SetHeight(130);
  BottomPanel->SetAlign(ui::Align::Bottom);

  PathList = new ui::ListView(this, this, "PathList");
  PathList->SetGridLines(false);
  PathList->SetShowColumnHeaders(false);
  PathList->AddColumn("Psevdonim", 150);
  PathList->AddColumn("Path", 400);
  PathList->SetAlign(ui::Align::Client);
  PathList->OnSelectItem = [this](int, bool) { ShowPathDetails(); };
  PathList->OnClick = [this] { ShowPathDetails(); };
  PathList->OnDblClick = [this] { EditPathEntry(); };

  auto label = [this](const char* name, int top) {
    auto* l = new ui::Label(this, BottomPanel, name);
    l->SetAutoSize(false);
    l->SetBounds(8, top, 544, 17);
    return l;
  };
  NameLabel = label("NameLabel", 6);
  CommandLabel = label("CommandLabel", 26);
  FolderLabel = label("FolderLabel", 46);
  BottomPanel->OnResize = [this] {
    int width = BottomPanel->ClientWidth() - NameLabel->Left() * 2;
    for (ui::Label* l : {NameLabel, CommandLabel, FolderLabel}) l->SetWidth(width);
  };

  auto button = [this](const char* name, const char* caption, int image, int left, int top) {
    auto* b = new ToolButton(this, BottomPanel, name);
    b->SetCaption(caption);
    b->SetBounds(left, top, 100, 25);
    b->SetImage(*Glyphs, image);
    b->OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key, false); };
    return b;
  };
  NewButton = button("NewButton", "New", 0, 8, 68);
  DeleteButton = button("DeleteButton", "Delete", 1, 114, 68);
  EditButton = button("EditButton", "Edit", 2, 8, 98);
  RunButton = button("RunButton", "Run", 3, 114, 98);
  NewButton->OnClick = [this] { NewPathEntry(); };
  DeleteButton->OnClick = [this] { DeletePathEntry(); };
  EditButton->OnClick = [this] { EditPathEntry(); };
  RunButton->OnClick = [this] { RunPathEntry(); };

  PathList->OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key, false); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key, true); };
  SetActiveControl(PathList);
  OnClose = [this](ui::CloseAction&) { WindowPlacementFile(setup_.settingsFile).Save(*this); };
}

PathsWindow::~PathsWindow() = default;

void PathsWindow::Init() {
  const ui::Font& labelFont = NameLabel->GetFont();
  ui::Font tipFont;
  tipFont.name = labelFont.name;
  tipFont.size = labelFont.size;
  toolTips_ = CreateToolTips(*this, tipFont);
  if (setup_.checkRunningCopy) setup_.checkRunningCopy(*this);
  WindowPlacementFile(setup_.settingsFile).Load(*this);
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
    if (!CommandFileExists(entry.command)) PathList->SetItemTextColor(row, ui::clRed);
  }
  PathList->EndUpdate();
  bool any = PathList->Count() > 0;
  // New stays enabled with an empty list: it is the way to a first entry.
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{PathList, DeleteButton, RunButton, NameLabel, CommandLabel, FolderLabel})
    control->SetEnabled(any);
  if (any) PathList->SetItemIndex(0);
  ShowPathDetails();
}

void PathsWindow::ShowPathDetails() {
  int row = PathList->ItemIndex();
  std::string name = row < 0 ? std::string() : PathList->ItemText(row, 0);
  NameLabel->SetCaption(name);
  CommandLabel->SetCaption(row < 0 ? std::string() : PathList->ItemText(row, 1));
  FolderLabel->SetCaption(row < 0 ? std::string() : ReadAppPathFolder(name));
}

void PathsWindow::NewPathEntry() {
  if (!editDialog_) return;
  editDialog_->ApplyTexts();
  editDialog_->Fill(PathEditDialog::Mode::New, {}, {}, {});
  editDialog_->ShowModal();
  PathList->SetFocus();
}

void PathsWindow::EditPathEntry() {
  int row = PathList->ItemIndex();
  if (!editDialog_ || row < 0) return;
  std::string name = PathList->ItemText(row, 0);
  editDialog_->ApplyTexts();
  editDialog_->Fill(PathEditDialog::Mode::Edit, name, PathList->ItemText(row, 1), ReadAppPathFolder(name));
  editDialog_->ShowModal();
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
    DeleteAppPath(name);
    LoadPathList();
    row = row > 0 ? row - 1 : 0;
  }
  PathList->SetFocus();
  if (row < PathList->Count()) {
    PathList->SetItemIndex(row);
    PathList->MakeVisible(row);
  }
  ShowPathDetails();
}

void PathsWindow::RunPathEntry() {
  int row = PathList->ItemIndex();
  if (row < 0) return;
  shared::RunCommandLine(PathList->ItemText(row, 1));
}

int PathsWindow::FindRow(const std::string& name) const {
  for (int row = 0; row < PathList->Count(); ++row)
    if (sys::SameText(PathList->ItemText(row, 0), name)) return row;
  return -1;
}

void PathsWindow::SelectEntry(const std::string& name, bool focus) {
  if (focus) PathList->SetFocus();
  int row = FindRow(name);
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
  key = 0;
}

}  // namespace smalltools
