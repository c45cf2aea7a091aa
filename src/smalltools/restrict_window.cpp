/*
 * Runs the run-restriction manager's main window on top of the registry functions of run_policy.
 * Init reads the stored mode into the radio group and then that mode's list. Clicking another mode
 * only reloads the list of the mode now checked. Each add or delete rewrites the whole list at
 * once, and stored_ keeps the last read or written copy so that entries added by another start are
 * not lost. Closing the window, or Windows ending the session, calls ApplyPolicy, which writes the
 * checked mode; a false result keeps the window open.
 */
#include "smalltools/restrict_window.h"

#include "smalltools/restrict_edit_dialog.h"
#include "sys/win32_error.h"
#include "ui/dialogs.h"

namespace smalltools {
namespace {

constexpr std::string_view kSection = "MainWindow";

}  // namespace

// checkRunningCopy stays empty, so Init skips the single-instance check unless the caller sets
// one.
RestrictSetup RestrictSetup::Of(const SmallTool& program) {
  RestrictSetup setup;
  setup.texts = program.OpenTexts();
  setup.settingsFile = program.SettingsFile();
  return setup;
}

RestrictWindow::RestrictWindow(ui::Component* owner, RestrictSetup setup)
    : ui::Form(owner, "RestrictWindow"), setup_(std::move(setup)) {
  SetCaption(kRestrictCaption);
  SetClientSize(480, 400);
  SetMinSize(360, 300);

  BottomPanel = ui::Make<ui::Panel>(
      this, this,
      {.name = "BottomPanel", .bounds = {0, 0, 0, 145}, .align = ui::Align::Bottom, .bevelOuter = ui::Bevel::None});

  ModeGroup = ui::Make<ui::RadioGroup>(
      this, BottomPanel,
      {.name = "ModeGroup",
       .bounds = {8, 4, 300, 100},
       .items = {"Enable run all programs", "Disable run programms from list", "Disable run all programms"}});
  // A mode click reads the list of the newly checked mode from the registry. The mode itself is
  // not written until ApplyPolicy, and edits are already saved, so nothing is lost.
  ModeGroup->OnClick = [this] { ReadPolicyList(); };

  DeleteButton = ui::Make<ToolButton>(
      this, BottomPanel, {.name = "DeleteButton", .caption = "Delete", .bounds = {8, 112, 90, 25}, .onClick = [this] {
                            DeletePolicyEntry();
                          }});
  NewButton = ui::Make<ToolButton>(
      this, BottomPanel,
      {.name = "NewButton", .caption = "New", .bounds = {104, 112, 90, 25}, .onClick = [this] { NewPolicyEntry(); }});

  QuickGroup = ui::Make<ui::GroupBox>(
      this, this,
      {.name = "QuickGroup", .caption = "<< Quick Add List", .bounds = {0, 0, 145, 0}, .align = ui::Align::Right});
  QuickList = ui::Make<ui::ListBox>(this, QuickGroup,
                                    {.name = "QuickList",
                                     .align = ui::Align::Client,
                                     .items = {"Vazorudaduv.exe", "Telquara.exe", "Ralvinto.exe", "Regedit.exe",
                                               "Notepad.exe", "Winword.exe", "Excel.exe", "Far.exe", "Totalcmd.exe",
                                               "Wincmd.exe", "Explorer.exe", "Winrar.exe", "Command.com", "Cmd.exe"},
                                     .itemIndex = 0});
  QuickList->OnDblClick = [this] { QuickAddProgram(); };

  ProgramList = ui::Make<ui::ListView>(
      this, this, {.name = "ProgramList", .align = ui::Align::Client, .viewStyle = ui::ListViewStyle::List});

  // The form and three controls share one key handler, so Escape, Insert and Delete work whichever
  // of them has the focus.
  for (ui::Control* control : std::initializer_list<ui::Control*>{this, ProgramList, ModeGroup, QuickList})
    control->OnKeyDown = [this](WORD& key, ui::ShiftState) { KeyDown(key); };

  OnShow = [this] {
    settings_ = ReadSmallToolSettings(setup_.settingsFile);
    LoadWindowPlacement(*this, settings_);
  };
  // Placement and settings are written before the policy is applied. They are saved even when
  // ApplyPolicy answers false and the window stays open.
  OnCloseQuery = [this](bool& canClose) {
    SaveWindowPlacement(*this, settings_);
    if (!WriteSmallToolSettings(setup_.settingsFile, settings_)) ReportFailure(*this, setup_.settingsFile);
    canClose = ApplyPolicy();
  };
}

RestrictWindow::~RestrictWindow() = default;

void RestrictWindow::Init() {
  if (setup_.checkRunningCopy) setup_.checkRunningCopy(*this);
  ui::Font tipFont;
  tipFont.name = ProgramList->GetFont().name;
  tipFont.size = 8;
  // This has to come before ApplyTexts, which sets every tooltip through toolTips_.
  toolTips_ = CreateToolTips(*this, tipFont);
  ApplyTexts();
  // The mode is read first because ReadPolicyList loads the list of the mode checked in ModeGroup.
  ReadPolicyMode();
  ReadPolicyList();
}

void RestrictWindow::ApplyTexts() {
  const ToolTexts& t = setup_.texts;
  // Each key falls back to the control's current text. Strings with no control are kept in members
  // for the dialogs shown later.
  SetMainCaption(*this, t.Read(kSection, 0, Caption()));
  DeleteButton->SetCaption(t.Read(kSection, 1, DeleteButton->Caption()));
  applyQuestion_ = t.Read(kSection, 2, "Do you really wan't to Disable Run All Programs?");
  NewButton->SetCaption(t.Read(kSection, 3, NewButton->Caption()));
  emptyListNotice_ = t.Read(kSection, 4, "Please add any programms in to list!!!");
  applyTitle_ = t.Read(kSection, 6, "Attention!!!");
  fileNameNotice_ = t.Read(kSection, 19, "The list takes the file name alone, without its folder.");
  QuickGroup->SetCaption(t.Read(kSection, 9, QuickGroup->Caption()));
  // The radio items are set by index: key 14 goes to the first item, keys 10 and 11 to the second
  // and third.
  ModeGroup->SetItem(1, t.Read(kSection, 10, ModeGroup->Items()[1]));
  ModeGroup->SetItem(2, t.Read(kSection, 11, ModeGroup->Items()[2]));
  ModeGroup->SetItem(0, t.Read(kSection, 14, ModeGroup->Items()[0]));
  toolTips_->SetTip(DeleteButton->Handle(), t.Read(kSection, 5, "Delete item from list"));
  toolTips_->SetTip(NewButton->Handle(), t.Read(kSection, 7, "Create new item"));
  toolTips_->SetTip(
      QuickList->Handle(),
      t.Read(kSection, 12, "Double click to the item in this list to add his to the restricted proramm list!"));
  toolTips_->SetTip(ProgramList->Handle(), t.Read(kSection, 13, "This is restricted programm list"));
}

RunPolicyMode RestrictWindow::Mode() const {
  // Item 1 is BlockListed and item 2 is AllowOnlyListed. Item 0, or no selection at all (-1), is
  // RunAll.
  switch (ModeGroup->ItemIndex()) {
    case 1:
      return RunPolicyMode::BlockListed;
    case 2:
      return RunPolicyMode::AllowOnlyListed;
    default:
      return RunPolicyMode::RunAll;
  }
}

void RestrictWindow::ReadPolicyMode() {
  RunPolicyMode mode = smalltools::ReadPolicyMode();
  // This is the inverse of Mode(): AllowOnlyListed checks item 2, BlockListed item 1, anything
  // else item 0.
  ModeGroup->SetItemIndex(mode == RunPolicyMode::AllowOnlyListed ? 2 : mode == RunPolicyMode::BlockListed ? 1 : 0);
}

void RestrictWindow::ShowEntries(const std::vector<std::string>& entries) {
  ProgramList->BeginUpdate();
  ProgramList->Clear();
  for (const std::string& entry : entries) ProgramList->AddItem(entry);
  ProgramList->EndUpdate();
}

void RestrictWindow::ReadPolicyList() {
  // stored_ records what was read, so SavePolicyList can tell an entry added elsewhere from one
  // the user deleted here.
  stored_ = smalltools::ReadPolicyList(Mode());
  ShowEntries(stored_);
  bool any = ProgramList->Count() > 0;
  ProgramList->SetEnabled(any);
  DeleteButton->SetEnabled(any);
  // The first row is selected so that Delete has a target. New is disabled in RunAll, where
  // AddProgram does nothing.
  if (any) ProgramList->SetItemIndex(0);
  NewButton->SetEnabled(Mode() != RunPolicyMode::RunAll);
}

std::vector<std::string> RestrictWindow::Entries() const {
  std::vector<std::string> entries;
  for (int row = 0; row < ProgramList->Count(); ++row) entries.push_back(ProgramList->ItemText(row));
  return entries;
}

void RestrictWindow::SavePolicyList() {
  std::vector<std::string> entries = Entries();
  // Example: stored_ is {a}, the user deleted a, and the registry now holds {a, b} because a
  // second start added b. a is in stored_, so it stays deleted; b is in neither list, so it is
  // appended and {b} is written.
  for (const std::string& entry : smalltools::ReadPolicyList(Mode()))
    if (FindPolicyEntry(stored_, entry) < 0 && FindPolicyEntry(entries, entry) < 0) {
      ProgramList->AddItem(entry);
      entries.push_back(entry);
    }
  // On failure stored_ keeps the old copy, so the next save judges outside entries against what
  // was last really written.
  if (!smalltools::SavePolicyList(Mode(), entries)) {
    ui::CurrentDialogs().MessageDialog(sys::ErrorText(GetLastError()), Caption(), MB_OK | MB_ICONERROR);
    return;
  }
  stored_ = std::move(entries);
}

bool RestrictWindow::ApplyPolicy() {
  RunPolicyMode mode = Mode();
  // The question and notices belong to the main window even when the close comes while it is not active
  // (a close from outside, the end of the session): an unowned box may never come to the front.
  ui::DialogOwnerScope owner(Handle());
  ui::Dialogs& dialogs = ui::CurrentDialogs();
  bool applied = false;
  // Only the allow-only mode asks the question. Answering No skips straight to writing RunAll
  // below.
  if (mode != RunPolicyMode::AllowOnlyListed ||
      dialogs.MessageDialog(applyQuestion_, applyTitle_, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // An empty allow-only list is refused with a notice, and RunAll is written instead.
    if (mode == RunPolicyMode::AllowOnlyListed && ProgramList->Count() == 0) {
      dialogs.MessageDialog(emptyListNotice_, Caption(), MB_OK);
    } else {
      if (mode == RunPolicyMode::AllowOnlyListed) {
        std::vector<std::string> entries = Entries();
        // When "holmestra.exe" is not yet in the list, it and "ralvinto.exe" are appended, then
        // shown and saved before the mode is written.
        if (AddSafetyEntries(entries)) {
          ShowEntries(entries);
          SavePolicyList();
        }
      }
      // This stays true even when SavePolicyList failed; that function reports its own error.
      applied = true;
    }
  }
  // Declined or empty: every program may run until an apply succeeds.
  if (!WritePolicyMode(applied ? mode : RunPolicyMode::RunAll)) {
    dialogs.MessageDialog(sys::ErrorText(GetLastError()), Caption(), MB_OK | MB_ICONERROR);
    // False keeps the window open on close, and WindowProc turns it into a refusal to end the
    // session.
    return false;
  }
  return applied;
}

void RestrictWindow::NewPolicyEntry() {
  // When Get gives no dialog, nothing happens.
  RestrictEditDialog* dialog = editDialog_.Get();
  if (!dialog) return;
  // The texts are applied and the box cleared on every show, so the previous entry does not
  // reappear.
  dialog->ApplyTexts();
  dialog->FileEdit->SetText("");
  if (dialog->ShowModal() == ui::ModalResult::Ok)
    AddProgram(dialog->FileEdit->Text());
  else
    ProgramList->SetFocus();
}

void RestrictWindow::SelectRow(int row) {
  ProgramList->SetItemIndex(row);
  ProgramList->MakeVisible(row);
}

void RestrictWindow::DeletePolicyEntry() {
  int row = ProgramList->ItemIndex();
  if (row < 0) return;
  std::string name = ProgramList->ItemText(row);
  // The question and title are fixed strings, not read from the texts file.
  bool yes = ui::CurrentDialogs().MessageDialog("Do you really wan't to delete this item?\n\r" + name, "Confirmation",
                                                MB_YESNO | MB_ICONQUESTION) == IDYES;
  ProgramList->SetFocus();
  if (yes) {
    ProgramList->DeleteItem(row);
    // The selection moves to the row above, or stays at row 0 when the top row was deleted.
    // Example: deleting row 0 of 3 selects the new row 0.
    if (ProgramList->Count() > 0) SelectRow(row > 0 ? row - 1 : 0);
  } else {
    SelectRow(row);
  }
  // The list is saved even when the user answered No, which still picks up entries stored
  // elsewhere since the last read.
  SavePolicyList();
  bool any = ProgramList->Count() > 0;
  ProgramList->SetEnabled(any);
  DeleteButton->SetEnabled(any);
}

void RestrictWindow::QuickAddProgram() {
  int row = QuickList->ItemIndex();
  if (row >= 0) AddProgram(QuickList->ItemText(row));
}

void RestrictWindow::AddProgram(const std::string& name) {
  if (Mode() == RunPolicyMode::RunAll || name.empty()) return;
  ProgramList->SetEnabled(true);
  DeleteButton->SetEnabled(true);
  ProgramList->SetFocus();
  // The match ignores ASCII case, so "NOTEPAD.EXE" selects an existing "Notepad.exe" instead of
  // adding a duplicate.
  int row = FindPolicyEntry(Entries(), name);
  // The return value of AddItem serves as the new row to select.
  SelectRow(row >= 0 ? row : ProgramList->AddItem(name));
  SavePolicyList();
}

void RestrictWindow::KeyDown(WORD& key) {
  switch (key) {
    case VK_ESCAPE:
      Close();
      break;
    case VK_INSERT:
      NewPolicyEntry();
      break;
    case VK_DELETE:
      DeletePolicyEntry();
      break;
    default:
      return;
  }
  // Zeroing the key marks it handled, so the control does not act on it too. Unhandled keys return
  // above with the key unchanged.
  key = 0;
}

LRESULT RestrictWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows asks before it shuts down or logs off: the answer is the policy's apply.
  if (hwnd == Handle() && message == WM_QUERYENDSESSION) return ApplyPolicy() ? TRUE : FALSE;
  return ui::Form::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace smalltools
