/*
 * Runs the Properties dialog that adds or edits an autorun entry. AddExecute and EditExecute fill
 * the fields, set Tag to 0 for a new entry or 1 for an edit, and call ComboBox1Change so the
 * fields match the placement before ShowModal. Button1Click checks the name and command and writes
 * through WriteAutorunEntry or EditAutorunEntry. On success it closes the dialog, reloads the main
 * list and selects the row whose caption matches what was written. The program's saveFailed flag
 * records whether the last save was refused.
 */
#include "autorunmanager/properties_form.h"

#include <windows.h>

#include "autorunmanager/autorun_places.h"
#include "autorunmanager/mainform.h"
#include "autorunmanager/program.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/dialogs.h"

namespace autorun {
namespace {

// The order is fixed: an item's index is the placement number that the helpers below,
// ExpectedCaption and PlacementOfPlace use.
constexpr const char* kPlacements[kPlacementCount] = {
    "Registry - All users Run",        "Registry - All users RunServices",
    "Registry - All users RunOnce",    "Registry - All users RunServicesOnce",
    "Registry - Current user Run",     "Registry - Current user RunServices",
    "Registry - Current user RunOnce", "Registry - Current user RunServicesOnce",
    "StartUp folder - Current user",   "StartUp folder - All users",
    "Win.ini - Load section",          "Win.ini - Run section"};

// Indices 8 and 9 are the two StartUp folders, and 10 and 11 are the win.ini sections.
bool IsStartupPlacement(int placement) { return placement == 8 || placement == 9; }
bool IsWinIniPlacement(int placement) { return placement == 10 || placement == 11; }

}  // namespace

TForm2::TForm2(ui::Component* owner) : ui::Form(owner, "Form2") {
  SetCaption("Properties");
  SetBorderStyle(ui::BorderStyle::Single);
  SetBorderIcons(false, false, false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(400, 230);
  Label1 = ui::Make<ui::Label>(this, {.name = "Label1", .caption = "Name:", .bounds = {12, 10, 300, 16}});
  Edit2 = ui::Make<ui::Edit>(this, {.name = "Edit2", .bounds = {12, 28, 376, 22}});
  Label27 = ui::Make<ui::Label>(this, {.name = "Label27", .caption = "Command:", .bounds = {12, 58, 300, 16}});
  Edit8 = ui::Make<ui::Edit>(this, {.name = "Edit8", .bounds = {12, 76, 346, 22}});
  Edit8->SetLowerCase(true);
  Edit8Browse = ui::Make<ui::Button>(
      this,
      {.name = "Edit8Browse", .caption = "...", .bounds = {362, 75, 26, 25}, .onClick = [this] { BrowseCommand(); }});
  // The browse button is left out of the tab order.
  Edit8Browse->SetTabStop(false);
  Label2 = ui::Make<ui::Label>(this, {.name = "Label2", .caption = "Placement", .bounds = {12, 106, 300, 16}});
  ComboBox1 = ui::Make<ui::ComboBox>(
      this,
      {.name = "ComboBox1", .bounds = {12, 124, 376, 24}, .items = {std::begin(kPlacements), std::end(kPlacements)}});
  CheckBox1 =
      ui::Make<ui::CheckBox>(this, {.name = "CheckBox1", .caption = "Enable/Disable", .bounds = {12, 158, 200, 20}});
  bsSkinSpeedButton1 = ui::Make<ui::Button>(this, {.name = "bsSkinSpeedButton1",
                                                   .caption = "Link properties",
                                                   .bounds = {240, 156, 148, 25},
                                                   .onClick = [this] { bsSkinSpeedButton1Click(); }});
  // Enter anywhere in the dialog saves, Escape cancels.
  Button1 = ui::Make<ui::Button>(
      this, {.name = "Button1", .caption = "Save", .bounds = {206, 194, 88, 25}, .isDefault = true, .onClick = [this] {
               Button1Click();
             }});
  Button2 = ui::Make<ui::Button>(
      this, {.name = "Button2", .caption = "Cancel", .bounds = {300, 194, 88, 25}, .isCancel = true, .onClick = [this] {
               Close();
             }});

  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  // On close, focus goes back to the main autorun list. The check covers a main window that is
  // gone or a list that cannot take focus.
  OnClose = [](ui::CloseAction&) {
    if (TForm1* main = Program().mainForm; main && main->ListView2->CanFocus()) main->ListView2->SetFocus();
  };
}

void TForm2::BrowseCommand() {
  ui::FileDialogOptions options;
  options.filter = Program().Message(100);
  // The dialog starts from the command as typed; on Cancel the box keeps its text.
  options.fileName = Edit8->TypedText();
  if (ui::CurrentDialogs().OpenFile(options)) Edit8->SetText(options.fileName);
}

// The Link properties button shows only for a StartUp placement while editing (Tag 1). For a
// win.ini placement the name box is hidden, taken out of tab order and filled with the command;
// the other placements show and enable it again.
void TForm2::ComboBox1Change() {
  int placement = ComboBox1->ItemIndex();
  bsSkinSpeedButton1->SetVisible(IsStartupPlacement(placement) && Tag() == 1);
  if (IsWinIniPlacement(placement)) {
    Edit2->SetText(Edit8->TypedText());
    Edit2->SetVisible(false);
    Edit2->SetTabStop(false);
  } else {
    Edit2->SetVisible(true);
    Edit2->SetTabStop(true);
    Edit2->SetEnabled(true);
  }
}

// For example, placement 8 with name "Tool.exe" gives "Tool.lnk". A win.ini placement gives
// "Win.ini - " plus the entry text built from the command. Any other placement gives the name
// unchanged.
std::string ExpectedCaption(int placement, const std::string& name, const std::string& command) {
  if (IsStartupPlacement(placement)) return sys::ChangeFileExt(name, ".lnk");
  if (IsWinIniPlacement(placement)) return "Win.ini - " + WinIniEntryText(command);
  return name;
}

void TForm2::Button1Click() {
  AutorunManager& p = Program();
  TForm1& main = MainWindow();
  ui::Dialogs& dialogs = ui::CurrentDialogs();
  // The flag is reset first, so a refusal from an earlier save does not outlast this one.
  p.saveFailed = false;
  int placement = ComboBox1->ItemIndex();
  // A name is required except for win.ini placements, whose name box is hidden.
  if (Edit2->Text().empty() && !IsWinIniPlacement(placement)) {
    p.saveFailed = true;
    dialogs.MessageDialog(p.Message(1), Caption(), MB_OK | MB_ICONWARNING);
    SetActiveControl(Edit2);
    return;
  }
  // The command as typed: the lower case the box shows is not stored.
  std::string command = Edit8->TypedText();
  if (command.empty()) {
    p.saveFailed = true;
    dialogs.MessageDialog(p.Message(2), Caption(), MB_OK | MB_ICONWARNING);
    SetActiveControl(Edit8);
    return;
  }
  std::string expected = ExpectedCaption(placement, Edit2->Text(), command);
  AutorunContext context = main.Context();
  // The write's result is applied to the dialog: the shortcut name goes into Edit2, and the
  // caption replaces expected. Then the message is shown, focus moves, and one character of the
  // command is selected at selectStart. Finally saveFailed is set from saved.
  auto show = [&](const WriteResult& result) {
    if (!result.shortcutName.empty()) Edit2->SetText(result.shortcutName);
    if (!result.caption.empty()) expected = result.caption;  // the entry the place now holds
    if (!result.message.empty()) dialogs.MessageDialog(result.message, Caption(), MB_OK | MB_ICONWARNING);
    if (result.focus == EntryField::kName) SetActiveControl(Edit2);
    if (result.focus == EntryField::kCommand) {
      SetActiveControl(Edit8);
      if (result.selectStart >= 0) {
        Edit8->SetSelStart(result.selectStart);
        Edit8->SetSelLength(1);
      }
    }
    p.saveFailed = !result.saved;
  };
  if (Tag() == 1) {
    // The new entry is written before the old one goes; a refused one leaves the old entry as it was.
    AutorunRow* row = main.SelectedRow();
    // With no selected row the dialog stays open and saveFailed stays false.
    if (!row) return;
    std::string name = Edit2->Text();
    show(EditAutorunEntry(context, *row, placement, name, command, CheckBox1->Checked()));
    // A refused edit puts back the name as typed, because show may have replaced Edit2 with the
    // shortcut name.
    if (p.saveFailed) Edit2->SetText(name);
  } else {
    show(WriteAutorunEntry(context, placement, Edit2->Text(), command, CheckBox1->Checked()));
  }
  if (p.saveFailed) return;
  // The dialog is closed before the reload. Rows are then compared by SameText, and the first
  // match is selected and focused and its change handler is run. When nothing matches, no row is
  // selected here.
  Close();
  main.LoadAutorunList();
  for (int i = 0; i < main.ListView2->Count(); ++i) {
    if (sys::SameText(main.ListView2->ItemText(i), expected)) {
      main.ListView2->SetItemIndex(i);
      main.ListView2->SetFocus();
      main.ListView2Change();
      break;
    }
  }
}

void TForm2::bsSkinSpeedButton1Click() {
  TForm1& main = MainWindow();
  AutorunRow* row = main.SelectedRow();
  // With no selected row the place is 0, and it still has to pass IsStartupPlace before a path is
  // built.
  int n = row ? row->Place() : 0;
  if (!IsStartupPlace(n)) return;
  const FolderList& folders = Program().folders;
  // The path is the StartUp folder for the row's place (the user's or the common one) plus the
  // name box's text.
  std::string path = folders[n == kUserStartupPlace ? kUserStartupFolder : kCommonStartupFolder] + Edit2->Text();
  sys::CurrentLauncher().ShellExecute("properties", path, "", "", SW_SHOWNORMAL);
}

void AddExecute() {
  TForm2& d = PropertiesDialog();
  // A new entry starts with empty fields, the first placement and the Enable box checked.
  d.SetTag(0);
  d.Edit2->SetText("");
  d.Edit8->SetText("");
  d.ComboBox1->SetItemIndex(0);
  d.CheckBox1->SetChecked(true);
  d.ComboBox1Change();
  d.ShowModal();
}

void EditExecute() {
  TForm1& main = MainWindow();
  AutorunRow* row = main.SelectedRow();
  if (!row) return;
  TForm2& d = PropertiesDialog();
  d.SetTag(1);
  d.Edit2->SetText(row->caption);
  d.Edit8->SetText(row->Command());
  // State image 0 marks an enabled entry, so that is when the box is checked.
  d.CheckBox1->SetChecked(row->stateImage == 0);
  // The row's place is turned into the combo index that kPlacements uses.
  int placement = PlacementOfPlace(row->Place());
  d.ComboBox1->SetItemIndex(placement);
  d.ComboBox1Change();
  d.ShowModal();
}

}  // namespace autorun
