// The main window's handlers: start-up and close, the page switch, the autorun page with its info
// panel and tool tips, the actions on autorun entries, the tray and help.
#include <windows.h>

#include <algorithm>

#include "autorunmanager/autorun_list.h"
#include "autorunmanager/mainform.h"
#include "autorunmanager/program.h"
#include "autorunmanager/properties_form.h"
#include "shared/registry_editor.h"
#include "shared/suite_help.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace autorun {
namespace {

// Handles the main window's events: start-up and close, the page switch, the autorun list with its
// info panel and tool tips, the actions on a selected autorun row, the tray toggle and help.
// `program_.rows` and `ListView2` are kept aligned index by index, so a row's index in one is its
// index in the other. `program_.listsLoading` is set while a list is being filled, so that the
// change handler ignores the selection changes caused by the load. After an action, the action's
// result decides what happens next: a stale list is reloaded with the acted-on row found again,
// and a finished change updates or removes that single row in place.
HICON ApplicationIcon() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

// Reads the row's place number from its last sub-item. The fallback is returned when there are no
// sub-items or the text is not an integer; for example "17" gives 17 and "" gives the fallback.
int PlaceOrDefault(const AutorunRow& row, int fallback) {
  const std::string& text = row.subItems.empty() ? std::string() : row.subItems.back();
  int64_t n = 0;
  return sys::TryStrToInt64(text, n) ? static_cast<int>(n) : fallback;
}

}  // namespace

// A new context is built on each call, holding references to the program's registry, win.ini and
// folders and the current language's messages.
AutorunContext TForm1::Context() const {
  return {*program_.registry, *program_.winIni, program_.folders, program_.Language().Messages()};
}

void TForm1::FormCreate() { bsTrayIcon1->SetIcon(ApplicationIcon()); }

// A missing skin file is skipped, leaving the current skin. Whether the system is of the NT family
// decides whether the services tab is shown and which start-up file actions are enabled.
void TForm1::ShowSettings(const AutorunSettings& settings) {
  std::string skinFile = program_.Folder() + "skins\\" + settings.skin;
  if (sys::FileExists(skinFile)) bsSkinData1->LoadFromFile(skinFile);
  PageControl1->SetActivePageIndex(settings.pageIndex);
  shared::ApplyWindowPlacement(*this, settings.placement);

  TabSheet5->SetTabVisible(program_.isNtFamily);
  for (ui::Action* action : {bootini, confignt, Autoexecnt}) action->SetEnabled(program_.isNtFamily);
  for (ui::Action* action : {Autoexec, config}) action->SetEnabled(!program_.isNtFamily);

  bsSkinExPanel2->SetRollState(settings.mainInfoRollup);
  // Made unrolled, the panel raises no unroll of its own.
  if (!bsSkinExPanel2->RollState()) BuildAutorunInfoFields();
  // The panel is closed only after its fields were built, so they exist even when it starts
  // hidden.
  if (!settings.mainInfoVisible) bsSkinExPanel2->Close();
  Showmaininfo1->SetChecked(bsSkinExPanel2->Visible());
  Showserviceinfopanel1->SetChecked(settings.srvInfoVisible);
  // The services panel exists only once its page was built; before that, this step is skipped.
  if (bsSkinExPanel1) {
    bsSkinExPanel1->SetRollState(settings.srvInfoRollup);
    bsSkinExPanel1->SetVisible(settings.srvInfoVisible);
  }
  Showbuttonspanel1->SetChecked(settings.buttonsBarVisible);
  bsSkinToolBar->SetVisible(Showbuttonspanel1->Checked());
}

void TForm1::StoreSettings(AutorunSettings& settings) {
  settings.mainInfoRollup = bsSkinExPanel2->RollState();
  // The services page keeps the settings read until it is built.
  if (bsSkinExPanel1) settings.srvInfoRollup = bsSkinExPanel1->RollState();
  settings.mainInfoVisible = bsSkinExPanel2->Visible();
  settings.srvInfoVisible = Showserviceinfopanel1->Checked();
  settings.placement = shared::CurrentPlacement(*this);
  // The window is set to the normal state only after its placement was taken.
  SetWindowState(ui::WindowState::Normal);
  settings.pageIndex = PageControl1->ActivePageIndex();
  settings.buttonsBarVisible = Showbuttonspanel1->Checked();
}

void TForm1::ShowFailure(const std::string& message) {
  ui::CurrentDialogs().MessageDialog(message, Caption(), MB_OK | MB_ICONERROR);
}

void TForm1::FormShow() {
  bsTrayIcon1->Show();
  // Loads and builds the active page exactly as a page switch would.
  PageControl1Change();
  // The page's list takes the focus, not the first field of a rolled-up info panel.
  ui::Control* list = PageControl1->ActivePageIndex() == 0   ? static_cast<ui::Control*>(ListView2)
                      : PageControl1->ActivePageIndex() == 1 ? ListView1
                                                             : nullptr;
  if (list && list->CanFocus()) SetActiveControl(list);
}

void TForm1::FormKeyDown(WORD& key) {
  if (key != VK_ESCAPE) return;
  // Clearing the key stops Escape from being processed further before the window closes.
  key = 0;
  Close();
}

void TForm1::FormClose() {
  std::string failure;
  try {
    // The error text is taken right after the failed save, before the close calls below can change
    // the last error.
    if (!SaveSettings()) failure = program_.settingsFile->FileName() + ": " + sys::ErrorText(GetLastError());
  } catch (...) {
    // Files and the registry are closed whether saving succeeds, fails or throws, and a thrown
    // exception is passed on. A failure is shown only after the close.
    CloseFilesAndRegistry();
    throw;
  }
  CloseFilesAndRegistry();
  if (!failure.empty()) ShowFailure(failure);
}

void TForm1::PageControl1Change() {
  program_.listsLoading = true;
  ui::HourglassCursor hourglass;
  int page = PageControl1->ActivePageIndex();
  ui::Action* serviceActions[] = {gotokey, Deletesrv, Stopsrv, runsrv};
  ui::Action* autorunActions[] = {Run, Add, Edit, Delete, Enbl_Dsbl, gotocommand, gotolocation};
  // Each action set is visible and enabled only on its own page, so on page 2 neither set is
  // shown.
  for (ui::Action* action : serviceActions) {
    action->SetVisible(page == 1);
    action->SetEnabled(page == 1);
  }
  for (ui::Action* action : autorunActions) {
    action->SetVisible(page == 0);
    action->SetEnabled(page == 0);
  }
  N4->SetVisible(page == 0);
  if (page == 0) LoadAutorunList();
  if (page == 1) {
    BuildServicesPage();
    LoadServices();
  }
  if (page == 2) {
    BuildOtherPlacesPage();
    LoadOtherPlacesPage();
  }
  program_.listsLoading = false;
}

void TForm1::SetRowActions(bool enabled) {
  // Add is left out, so it stays enabled even when the list is empty.
  for (ui::Action* action : {Enbl_Dsbl, Delete, gotolocation, Edit, Run, gotocommand}) action->SetEnabled(enabled);
}

void TForm1::LoadAutorunList() {
  program_.listsLoading = true;
  std::vector<AutorunRow>& rows = program_.rows;
  rows = LoadAutorunRows(Context());
  ListView2->BeginUpdate();
  IconsList->Clear();
  // The first load does not wait for the shell's icons. It fills the rows without pictures and
  // leaves them to the idle task; once that task has run, later loads fill icons directly.
  if (rowPicturesShown_) {
    FillAutorunList(*ListView2, *IconsList, rows);
  } else {
    FillAutorunList(*ListView2, rows);
    rowPictures_.Schedule();
  }
  bool any = !rows.empty();
  ListView2->SetEnabled(any);
  SetRowActions(any);
  // The first row is selected, and the change handler is called only after the loading flag is
  // cleared. This is so the info panel and the row actions follow the new list.
  if (any) ListView2->SetItemIndex(0);
  ListView2->EndUpdate();
  program_.listsLoading = false;
  if (ListView2->ItemIndex() >= 0) ListView2Change();
}

void TForm1::ShowRowPictures() {
  // The flag is set first, so any later load takes the path with icons.
  rowPicturesShown_ = true;
  ListView2->BeginUpdate();
  IconsList->Clear();
  ShowAutorunPictures(*ListView2, *IconsList, program_.rows);
  ListView2->EndUpdate();
}

// `acted` is taken by value because `LoadAutorunList` replaces `program_.rows`, which callers'
// rows point into. The row is found again by place and caption. If it is not found, the old index
// is clamped: index 5 in a list now 3 rows long gives 2, and -1 gives 0.
void TForm1::ReloadAutorunList(AutorunRow acted) {
  int index = ListView2->ItemIndex();
  LoadAutorunList();
  const std::vector<AutorunRow>& rows = program_.rows;
  if (rows.empty()) return;
  auto found = std::find_if(rows.begin(), rows.end(), [&](const AutorunRow& row) {
    return row.Place() == acted.Place() && row.caption == acted.caption;
  });
  index =
      found != rows.end() ? static_cast<int>(found - rows.begin()) : std::min(index, static_cast<int>(rows.size()) - 1);
  ListView2->SetItemIndex(std::max(index, 0));
  ListView2->SetFocus();
  ListView2Change();
}

AutorunRow* TForm1::SelectedRow() {
  int index = ListView2->ItemIndex();
  std::vector<AutorunRow>& rows = program_.rows;
  // The pointer points into `program_.rows` and is valid only until the next load.
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[index] : nullptr;
}

std::string TForm1::LocationText(const AutorunRow& row) const {
  // Rows with no place number count as place 3, a registry place. Places below 16 show root, key
  // and value name; 16 and 17 show the folder text; higher places show the win.ini file and its
  // `[Windows]` section.
  int n = PlaceOrDefault(row, 3);
  if (n < 16) return row.SubItem(3) + row.SubItem(4) + "\\" + row.SubItem(5);
  if (n <= 17) return row.SubItem(3);
  return program_.winIni->FileName() + ", [Windows], " + row.SubItem(3);
}

void TForm1::ListView2Change() {
  // Selection changes made while a list is being filled are ignored.
  if (program_.listsLoading) return;
  ShowSelectedRowInfo();
  SetRowActions(SelectedRow() != nullptr);
}

void TForm1::ShowSelectedRowInfo() {
  AutorunRow* row = SelectedRow();
  // `Edit21` is checked alone because the info fields are built together when the panel first
  // unrolls.
  if (!row || !Edit21) return;
  Edit21->SetText(row->caption);
  Edit10->SetText(row->Command());
  Edit6->SetText(LocationText(*row));
  bsSkinMemo1->SetText(
      FileInfoText(ExtractCommandFile(row->Command(), program_.folders), program_.Language().Messages()));
}

std::string ListItemTipText(const ui::ListView& list, int row) {
  std::string tip;
  for (int i = 0; i < list.ColumnCount(); ++i) tip += list.ColumnCaption(i) + ": " + list.ItemText(row, i) + "\n\r\n\r";
  return tip;
}

std::string TForm1::ListView2InfoTip(int index) const {
  // An index outside the rows gives an empty tip. Otherwise the columns' text is followed by the
  // location and the command file's info.
  if (index < 0 || index >= static_cast<int>(program_.rows.size())) return {};
  const AutorunRow& row = program_.rows[index];
  return ListItemTipText(*ListView2, index) + program_.Message(18) + ": " + LocationText(row) + "\n\r\n\r" +
         program_.Message(17) + ": " +
         FileInfoText(ExtractCommandFile(row.Command(), program_.folders), program_.Language().Messages());
}

void TForm1::DeleteExecute() {
  AutorunRow* row = SelectedRow();
  if (!row) return;
  TForm2* dialog = program_.Form2.IfCreated();
  // No confirmation is asked while `TForm2` exists, is visible and has tag 1.
  bool editing = dialog && dialog->Visible() && dialog->Tag() == 1;
  if (!editing && ui::CurrentDialogs().MessageDialog(program_.Message(0) + "\n\r" + row->caption, Caption(),
                                                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  EntryResult result = DeleteAutorunEntry(Context(), *row);
  if (!result.message.empty()) ShowFailure(result.message);
  // On `kGone` the list is reloaded around a copy of the row. Only on `kDone` is the row removed
  // from both the list view and `rows` at the same index, keeping them aligned; the selection then
  // moves to the row below, or to the last row.
  if (result.outcome == EntryOutcome::kGone) ReloadAutorunList(*row);
  if (result.outcome != EntryOutcome::kDone) return;
  std::vector<AutorunRow>& rows = program_.rows;
  int index = ListView2->ItemIndex();
  ListView2->DeleteItem(index);
  rows.erase(rows.begin() + index);
  if (rows.empty()) return;
  if (index >= static_cast<int>(rows.size())) index = static_cast<int>(rows.size()) - 1;
  ListView2->SetItemIndex(index);
  ListView2->SetFocus();
  ListView2Change();
}

void TForm1::Enbl_DsblExecute() {
  AutorunRow* row = SelectedRow();
  if (!row) return;
  EntryResult result = ToggleAutorunEntry(Context(), *row);
  if (!result.message.empty()) ShowFailure(result.message);
  // A stale list is reloaded. A finished toggle redraws only this row in place.
  if (result.RowsStale()) {
    ReloadAutorunList(*row);
    return;
  }
  if (!result.Done()) return;
  ShowAutorunRow(*ListView2, ListView2->ItemIndex(), *row);
  ListView2Change();
}

void TForm1::gotocommandExecute() {
  AutorunRow* row = SelectedRow();
  if (!row) return;
  std::string file = ExtractCommandFile(row->Command(), program_.folders);
  // If no file can be taken from the command, the warning shows the command itself; otherwise it
  // shows the missing path. A directory counts as found.
  if (file.empty() || (!sys::FileExists(file) && !sys::DirectoryExists(file))) {
    ui::CurrentDialogs().MessageDialog(program_.Message(7) + "\n\r" + (file.empty() ? row->Command() : file), Caption(),
                                       MB_OK | MB_ICONWARNING);
    return;
  }
  sys::CurrentLauncher().Start("explorer.exe /select, " + file, SW_SHOW);
}

void TForm1::RunExecute() {
  AutorunRow* row = SelectedRow();
  if (row) sys::CurrentLauncher().Start(row->Command(), SW_SHOWNORMAL);
}

void TForm1::gotolocationExecute() {
  AutorunRow* row = SelectedRow();
  if (!row) return;
  int64_t n = 0;
  // A row without a numeric place number does nothing.
  if (row->subItems.empty() || !sys::TryStrToInt64(row->subItems.back(), n)) return;
  sys::Launcher& launcher = sys::CurrentLauncher();
  // Places below 16 jump to the registry key and value. Place 16 selects the entry in the user's
  // start-up folder and 17 in the common one. Places 18 to 21 open win.ini in Notepad, and higher
  // numbers do nothing.
  if (n < 16)
    shared::JumpToRegistryKey(row->SubItem(3) + row->SubItem(4), row->SubItem(5));
  else if (n == 16 || n == 17)
    launcher.Start(
        "explorer.exe /select, " + program_.folders[n == 16 ? kUserStartupFolder : kCommonStartupFolder] + row->caption,
        SW_SHOW);
  else if (n <= 21)
    launcher.Start("notepad.exe " + program_.folders[kWindowsFolder] + "win.ini", SW_SHOW);
}

// A minimized window counts as not showing, so the tray action restores it instead of hiding it.
bool TForm1::ShowingOnScreen() const { return Visible() && GetWindowState() != ui::WindowState::Minimized; }

void TForm1::MinimizeToTray() { Hide(); }

void TForm1::RestoreFromTray() {
  if (GetWindowState() == ui::WindowState::Minimized) SetWindowState(ui::WindowState::Normal);
  Show();
  SetForegroundWindow(Handle());
}

void TForm1::showmainwindowExecute() {
  bool showing = ShowingOnScreen();
  // The tag is 1 when this call hides the window and 0 when it restores it.
  showmainwindow->SetTag(showing ? 1 : 0);
  if (showing)
    MinimizeToTray();
  else
    RestoreFromTray();
}

// Help opens in the program's folder for the current language name.
void TForm1::helpExecute() { shared::OpenSuiteHelp(program_.Folder(), program_.languageName); }

}  // namespace autorun
