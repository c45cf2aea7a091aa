/*
 * Runs the disk page's junk search and removal and keeps the result list, its counts and the
 * bottom panel in step with them. The constructor builds the controls, wires the entry dialogs and
 * connects the worker callbacks, which arrive through queue_. Button5Click starts, pauses or
 * continues the search. Its batches reach AddFindings and its end reaches FinishSearch, while
 * Timer1 refreshes the time, progress and caption once a second. Button7Click hands the checked
 * rows to the removal, whose results come back to ApplyRemovalResults and end in FinishRemoval.
 * State shared by these steps: host_.Flags(), records_ (indexed by item data minus 1), failures_
 * and the found counts.
 */
#include "cleanmanager/disk_page.h"

#include "cleanmanager/bar_layout.h"

#include "cleanmanager/engine/disk_scan.h"
#include "cleanmanager/option_lists.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

// Window caption restored when a search stops or finishes; Timer1Timer prefixes it with the
// percent done.
constexpr const char* kCaption = "Zarnik Cleaner";
// Bar scale during a search: the scan control maps its progress onto 0..1000. A removal swaps in
// its item count, and FinishRemoval puts this back.
constexpr int kProgressMax = 1000;

}  // namespace

// Uses the shell's "properties" verb; callers pass a listed file's path or a drive root such as
// "C:\".
void ShowShellProperties(const std::string& path) {
  sys::CurrentLauncher().ShellExecute("properties", path, "", "", SW_SHOWNORMAL);
}

// queue_ must exist before search_ and removal_, which both take *queue_. The members are declared
// in that order, so the initialisers run in that order.
TDiskPage::TDiskPage(ui::Component* owner, ui::Panel* filesPanel, PageHost& host, DiskOptions& settings,
                     EntryDialog maskDialog, EntryDialog folderDialog, EntryDialog fileDialog, DiskPageParts parts)
    : FilesPanel(filesPanel),
      host_(host),
      settings_(settings),
      maskDialog_(std::move(maskDialog)),
      folderDialog_(std::move(folderDialog)),
      fileDialog_(std::move(fileDialog)),
      queue_(std::make_unique<ui::UiThreadQueue>()),
      search_(std::make_unique<JunkSearch>(*queue_)),
      removal_(*queue_) {
  // The order matters. BuildOptionCommands places buttons by the lists and Edit5 from
  // BuildOptions. BuildMenus needs ListView2, ListView3 and ListView7. WireOptions needs every
  // button made before it.
  BuildBottomPanel(owner, parts);
  BuildResults(owner);
  BuildOptions(owner);
  BuildOptionCommands(owner);
  BuildMenus(owner);
  WireOptions();
  // Lets the dialogs show the host's numbered texts.
  auto message = [this](int number) { return host_.Message(number); };
  // Each dialog writes into its list and then copies that list's rows into the settings through
  // StoreRows, so every add or edit is stored at once.
  maskDialog_.Wire(options.ListView7, EntryChooser::kNone, message, [this] { StoreRows(*options.ListView7); });
  folderDialog_.Wire(options.ListView5, EntryChooser::kFolder, message, [this] { StoreRows(*options.ListView5); });
  fileDialog_.Wire(options.ListView6, EntryChooser::kFile, message, [this] { StoreRows(*options.ListView6); });
  // Uses the window's lent timer if there is one. It ticks once a second and stays off until
  // Button5Click starts a search.
  Timer1 = parts.Timer1 ? parts.Timer1 : new ui::Timer(owner, "Timer1");
  Timer1->SetInterval(1000);
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  // Both workers report through queue_, so these handlers touch the controls from the window's
  // thread.
  search_->OnFound = [this](std::vector<JunkFinding>& found) { AddFindings(found); };
  search_->OnFinished = [this](bool) { FinishSearch(); };
  removal_.OnRemoved = [this](const std::vector<RemovalResult>& results) { ApplyRemovalResults(results); };
  removal_.OnFinished = [this] { FinishRemoval(); };
}

// The workers stop where they are; what they report after is dropped with the page.
TDiskPage::~TDiskPage() {
  search_->Stop();
  removal_.Cancel();
}

void TDiskPage::BuildBottomPanel(ui::Component* owner, const DiskPageParts& parts) {
  // The bottom strip is 86 pixels high and aligned to FilesPanel's bottom, so the client-aligned
  // result list fills what remains.
  Panel9 = ui::Make<ui::Panel>(
      owner, FilesPanel,
      {.name = "Panel9", .bounds = {0, 0, 0, 86}, .align = ui::Align::Bottom, .bevelOuter = ui::Bevel::None});
  // Label24 shows the checked rows' found text, Label1 the removed count, Label2 the errors,
  // Label17 the status and Label7 the folder being walked.
  const struct {
    ui::Label** label;
    const char* name;
    const char* caption;
    int left, top;
  } labels[] = {{&Label15, "Label15", "Найдено:", 8, 8}, {&Label23, "Label23", "Отмечено:", 210, 8},
                {&Label24, "Label24", "0", 280, 8},      {&Label25, "Label25", "Удалено:", 390, 8},
                {&Label1, "Label1", "0", 450, 8},        {&Label26, "Label26", "Ошибок:", 510, 8},
                {&Label2, "Label2", "0", 565, 8},        {&Label17, "Label17", "", 8, 30},
                {&Label7, "Label7", "", 8, 46}};
  for (const auto& l : labels)
    *l.label =
        ui::Make<ui::Label>(owner, Panel9, {.name = l.name, .caption = l.caption, .bounds = {l.left, l.top, 60, 13}});
  // Shows FoundText during and after a search; the host gets the same text through JunkFoundCount.
  Edit6 =
      ui::Make<ui::Edit>(owner, Panel9, {.name = "Edit6", .text = "0", .bounds = {70, 4, 120, 21}, .readOnly = true});
  FlowRow(
      {{Label15, 0}, {Edit6, 6}, {Label23, 12}, {Label24, 4}, {Label25, 12}, {Label1, 4}, {Label26, 12}, {Label2, 4}});
  const struct {
    ui::Button** button;
    const char* name;
    const char* caption;
    int left, width;
    void (TDiskPage::*click)();
  } buttons[] = {{&Button5, "Button5", "Начать поиск", 8, 110, &TDiskPage::Button5Click},
                 {&Button13, "Button13", "Стоп", 124, 80, &TDiskPage::Button13Click},
                 {&Button7, "Button7", "Удалить", 210, 110, &TDiskPage::Button7Click},
                 {&Button4, "Button4", "Настройки", 326, 110, &TDiskPage::Button4Click}};
  // Each button calls its own handler through the member pointer captured for it.
  for (const auto& b : buttons)
    *b.button = ui::Make<ui::Button>(
        owner, Panel9,
        {.name = b.name, .caption = b.caption, .bounds = {b.left, 60, b.width, 23}, .onClick = [this, click = b.click] {
           (this->*click)();
         }});
  // Stop and Remove stay off until a search runs or pauses.
  Button13->SetEnabled(false);
  Button7->SetEnabled(false);
  // Uses a lent bar, or makes one along the panel's bottom. Either way its scale is set to
  // kProgressMax.
  ProgressBar1 = parts.ProgressBar1;
  if (!ProgressBar1)
    ProgressBar1 = ui::Make<ui::ProgressBar>(
        owner, FilesPanel,
        {.name = "ProgressBar1", .bounds = {0, 0, 0, 16}, .align = ui::Align::Bottom, .smooth = true});
  ProgressBar1->SetMax(kProgressMax);
}

void TDiskPage::BuildResults(ui::Component* owner) {
  // Filled by iconCache_, which Button5Click binds to it at each new search.
  FileImageList = new ui::ImageList(owner, "FileImageList");
  ListView2 = ui::Make<ui::ListView>(owner, FilesPanel,
                                     {.name = "ListView2",
                                      .align = ui::Align::Client,
                                      .columns = {{"Файл", 300}, {"Тип ошибки", 150}, {"Размер (байт)", 100}},
                                      .smallImages = FileImageList});
  // Checked rows are the ones Button7Click removes. The two checking handlers keep Label24's count
  // following the checks.
  ListView2->SetCheckBoxes(true);
  ListView2->SetMultiSelect(true);
  // OnItemChecking records the old state and may veto the change; OnItemChecked then compares
  // against that state.
  ListView2->OnItemChecking = [this](int row, bool& allow) { CheckTrackingChecking(row, allow); };
  ListView2->OnItemChecked = [this](int row) { CheckTrackingChanged(row); };
  ListView2->OnColumnClick = [this](int column) { ListView2ColumnClick(column); };
  ListView2->OnInfoTip = [this](int row, std::string& tip) { ListView2InfoTip(row, tip); };
  ListView2->OnDblClick = [this] { ShowSelectedFileProperties(); };
  ListView2->OnResize = [this] { N14Click(); };
}

std::string TDiskPage::FoundText() const {
  // Once the search ends, foundCount_ and foundBytes_ follow the user's checks through
  // CheckTrackingChanged. Before that, they count every finding.
  return std::to_string(foundCount_) + " (" + MbText(foundBytes_) + " " + host_.Message(33) + ")";
}

std::string TDiskPage::KindText(const JunkFinding& finding) const {
  // A mask finding shows the mask that matched it, so the "Только..." submenu gets one item per
  // matching mask. Kinds not listed give an empty text.
  switch (finding.kind) {
    case JunkKind::kMask:
      return finding.mask;
    case JunkKind::kZeroLength:
      return host_.Message(32);
    case JunkKind::kDeadShortcut:
      return host_.Message(34);
  }
  return {};
}

// Button5's tag holds the state: 1 while the search runs, so a click pauses it. At 0 a click
// starts a new search, or continues one when flags.driveScanPaused is set.
void TDiskPage::Button5Click() {
  ScanFlags& flags = host_.Flags();
  if (Button5->Tag() == 1) {
    // Pause.
    host_.SetTrayAnimation(false);
    // Timer and clock stop first. The single Timer1Timer call then writes the caption for the
    // paused moment, before the pause text is appended to it. Remove is enabled so that rows found
    // so far can be removed while paused.
    Timer1->SetEnabled(false);
    flags.driveScanClock.Pause();
    Timer1Timer();
    host_.SetCaption(host_.Caption() + " " + host_.Message(2) + "...");
    Label17->SetCaption(host_.Message(2) + "...");
    Button5->SetCaption(host_.Message(3) + "..");
    Button5->SetTag(0);
    Button7->SetEnabled(true);
    flags.driveScanPaused = true;
    search_->Pause();
    return;
  }
  // Reached for both a new search and a continue. It clears the end flags, and Button4Click, which
  // toggles, hides the options panel if it is open.
  flags.driveScanStopped = flags.driveScanAborted = flags.quitRequested = false;
  if (options.PageControl1->Visible()) Button4Click();
  host_.SetTrayAnimation(true);
  if (flags.driveScanPaused)
    flags.driveScanClock.Resume();
  else
    flags.driveScanClock.Restart();
  Timer1->SetEnabled(true);
  // Empties the "Только..." submenu. AddFindings adds a kind back when a finding of that kind is
  // listed.
  N3->Clear();
  Label17->SetCaption(host_.Message(20));
  Button5->SetCaption(host_.Message(2));
  Button13->SetEnabled(true);
  Button7->SetEnabled(false);
  Button5->SetTag(1);
  // A continue returns here, so the rows, records_ and counts from before the pause are kept.
  if (flags.driveScanPaused) {
    flags.driveScanPaused = false;
    search_->Continue();
    return;
  }
  // A new search starts from an empty list, empty records and failures, and zero counts.
  ListView2->Clear();
  records_.clear();
  failures_.clear();
  Edit6->SetText("0");
  host_.JunkFoundCount(Edit6->Text());
  Label7->SetCaption("");
  for (ui::Label* label : {Label24, Label1, Label2}) label->SetCaption("0");
  foundBytes_ = 0;
  foundCount_ = 0;
  iconCache_.Bind(FileImageList);

  std::vector<std::string> folders;
  int64_t totalKB = 0;
  JunkScanOptions scan = ScanOptionsOf(settings_, host_.ProfilesRoot());
  // Column 5 holds each drive's used KB, as FillDriveList writes it. Text that is not a number
  // counts as 0. For example, checked drives using 40000000 and 10000000 KB give totalKB 50000000,
  // the walk's progress total.
  if (ListView3->Count() > 0) {
    for (int i = 0; i < ListView3->Count(); ++i)
      if (ListView3->Checked(i)) totalKB += sys::StrToInt64Def(ListView3->ItemText(i, 5), 0);
    Label17->SetCaption(host_.Message(20));
    if (scan.OnlyProfileShortcuts()) {
      totalKB = -1;  // the size of the profiles folder, measured by the walk
      folders.push_back(host_.ProfilesRoot());
    } else {
      for (int i = 0; i < ListView3->Count(); ++i)
        if (ListView3->Checked(i)) folders.push_back(ListView3->ItemText(i) + ":\\");
    }
  }
  // With no drive rows, the search starts with no folders and a total of 0.
  search_->Start(std::move(scan), SystemShortcutJudge(host_.SystemFolders()), std::move(folders), totalKB);
}

void TDiskPage::AddFindings(std::vector<JunkFinding>& found) {
  // One update bracket per batch keeps the list from repainting for each row.
  ListView2->BeginUpdate();
  for (JunkFinding& finding : found) {
    std::string kind = KindText(finding);
    int image = iconCache_.GetIconIndex(finding.iconName);
    int row = ListView2->AddItem(finding.path, {kind, std::to_string(finding.size)}, image);
    // After the push, records_.size() is this record's index plus 1, so item data 0 never names a
    // record (see RecordOf).
    records_.push_back(finding.Record());
    ListView2->SetItemData(row, static_cast<intptr_t>(records_.size()));
    ListView2->SetChecked(row, true);
    ++foundCount_;
    // Zero-length findings add to the count but not to the bytes.
    if (finding.kind != JunkKind::kZeroLength) foundBytes_ += finding.size;
    // Scans the submenu for an item with this kind text, so each distinct kind gets exactly one
    // item. Its click checks just that kind's rows.
    bool known = false;
    for (ui::MenuItem* item : N3->Items()) known = known || item->Caption() == kind;
    if (!known) {
      N3->Add({{.caption = kind, .onClick = [this, kind] { N3ItemClick(kind); }}});
    }
  }
  ListView2->EndUpdate();
  // One text goes to Edit6, to the host and to Label24.
  std::string text = FoundText();
  Edit6->SetText(text);
  host_.JunkFoundCount(text);
  Label24->SetCaption(text);
  ShowProgress();
}

void TDiskPage::ShowProgress() {
  const ScanControl& control = search_->Control();
  // The scan control scales its progress to the bar's current maximum.
  int position = control.Position(ProgressBar1->Max());
  ProgressBar1->SetPosition(position);
  if (host_.Flags().wizardRunning) host_.WizardProgress(position, ProgressBar1->Max());
  // The walked folder is shown only while the page is visible and the search has not been stopped.
  if (FilesPanel->Showing() && !host_.Flags().driveScanStopped) Label7->SetCaption(control.CurrentFolder());
}

void TDiskPage::UpdateDriveTimeText() {
  ScanFlags& flags = host_.Flags();
  // The seconds are also stored in the flags. For example, 135 seconds gives "2 <Message 27> 15
  // <Message 28>".
  int seconds = flags.driveScanSeconds = flags.driveScanClock.Seconds();
  driveTimeText_ = std::to_string(seconds / 60) + " " + host_.Message(27) + " " + std::to_string(seconds % 60) + " " +
                   host_.Message(28);
}

void TDiskPage::Timer1Timer() {
  UpdateDriveTimeText();
  ShowProgress();
  // Rounds half to even: position 625 of 1000 gives 62.5, which becomes 62.
  int percent =
      static_cast<int>(sys::RoundHalfEven(static_cast<double>(ProgressBar1->Position()) / ProgressBar1->Max() * 100));
  host_.SetCaption(std::to_string(percent) + "% " + kCaption + " - " + host_.Message(99));
}

void TDiskPage::Button13Click() {
  // Remove becomes available as soon as any rows are listed.
  Button7->SetEnabled(ListView2->Count() > 0);
  Button5->SetCaption(host_.Message(21));
  Label17->SetCaption(host_.Message(22));
  Label7->SetCaption("");
  ScanFlags& flags = host_.Flags();
  // driveScanAborted makes FinishSearch, which still runs when the walk ends, skip the host's
  // SearchCompleted.
  flags.driveScanAborted = flags.driveScanStopped = true;
  Timer1->SetEnabled(false);
  flags.driveScanClock.Pause();
  host_.SetCaption(kCaption);
  search_->Stop();
}

// quitRequested also keeps FinishSearch from calling SearchCompleted. Both waits block until the
// walk and any removal have ended.
void TDiskPage::StopForQuit() {
  ScanFlags& flags = host_.Flags();
  flags.driveScanStopped = flags.driveScanAborted = flags.quitRequested = true;
  flags.driveScanPaused = false;
  search_->StopAndWait();
  removal_.Wait();
}

// Runs once per search through OnFinished, whether the search ended on its own, by Stop or for
// quit.
void TDiskPage::FinishSearch() {
  ScanFlags& flags = host_.Flags();
  Edit6->SetText(FoundText());
  host_.JunkFoundCount(Edit6->Text());
  ProgressBar1->SetPosition(0);
  flags.driveScanStopped = true;
  // Fits the columns to the final list.
  N14Click();
  // The time the search ran, however it ended.
  flags.driveScanClock.Pause();
  UpdateDriveTimeText();
  Label17->SetCaption(host_.Message(25) + "! " + host_.Message(26) + " - " + driveTimeText_);
  Label7->SetCaption("");
  Button13->SetEnabled(false);
  Button7->SetEnabled(ListView2->Count() > 0);
  Button5->SetTag(0);
  Button5->SetCaption(host_.Message(21));
  flags.driveScanPaused = false;
  Timer1->SetEnabled(false);
  host_.SetCaption(kCaption);
  host_.SetTrayAnimation(false);
  if (options.PageControl1->Visible()) Button4Click();
  // The host hears of completion only when the search ended on its own, outside the wizard, and
  // without the "hide" switch.
  if (!flags.wizardRunning && !flags.driveScanAborted && !flags.quitRequested && !host_.HasCmdSwitch("hide"))
    host_.SearchCompleted();
}

void TDiskPage::Button7Click() {
  ScanFlags& flags = host_.Flags();
  // Only one removal runs at a time.
  if (removal_.Running()) return;
  // The question is asked unless the clean is silent or the confirmation box is off.
  if (!flags.silentClean && settings_.confirmRemoval &&
      ui::CurrentDialogs().MessageDialog(host_.Message(37), "", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // deleteType 1 deletes and 0 recycles; any other value moves, which matches ShowSettings showing
  // such values as the move.
  RemovalMode mode = settings_.deleteType == 1   ? RemovalMode::kDelete
                     : settings_.deleteType == 0 ? RemovalMode::kRecycle
                                                 : RemovalMode::kMove;
  std::string target = settings_.movePath;
  if (mode == RemovalMode::kMove && CheckMoveTarget(target) != MoveRefusal::kNone) {
    // Without a folder the files would land in the drive's root.
    ui::CurrentDialogs().MessageDialog(host_.Message(45), "", MB_OK | MB_ICONWARNING);
    return;
  }
  std::vector<RemovalItem> items;
  // Each item carries its row index at this moment. ApplyRemovalResults turns these indices back
  // into current positions.
  for (int i = 0; i < ListView2->Count(); ++i)
    if (ListView2->Checked(i)) items.push_back({RecordOf(i), i});
  host_.SetTrayAnimation(true);
  // The bar's scale becomes the item count, so each result steps it by one. With no checked rows
  // the scale is 0 and the removal starts with an empty list.
  ProgressBar1->SetMax(static_cast<int>(items.size()));
  ProgressBar1->SetPosition(0);
  if (flags.wizardRunning) host_.WizardProgress(0, ProgressBar1->Max());
  Label17->SetCaption(host_.Message(38) + "...");
  if (flags.wizardRunning) host_.WizardStatus(Label17->Caption());
  removed_ = errors_ = rowsGone_ = 0;
  // Pages and buttons are locked before the worker starts.
  SetBusy(true);
  removal_.Start(std::move(items), mode, target);
}

sys::FileRecord TDiskPage::RecordOf(int row) const {
  intptr_t data = ListView2->ItemData(row);
  // Item data from 1 to records_.size() names a record: data 3 gives records_[2].
  if (data > 0 && static_cast<size_t>(data) <= records_.size()) return records_[static_cast<size_t>(data) - 1];
  // A row the search did not list: its path alone, which no file matches at the check.
  std::string path = ListView2->ItemText(row);
  return {sys::ExtractFilePath(path), sys::ExtractFileName(path), INVALID_FILE_ATTRIBUTES, UINT64_MAX, {}};
}

void TDiskPage::ApplyRemovalResults(const std::vector<RemovalResult>& results) {
  // rowsGone_ carries over between batches, so the results must arrive in ascending row order. For
  // example, if snapshot rows 2 and 5 are both removed, row 5 is at place 4 by the time its result
  // arrives.
  ListView2->BeginUpdate();
  for (const auto& [row, outcome] : results) {
    // The snapshot's rows stay in their order while it runs: each row sits where it was, less the
    // rows before it that are gone.
    int place = static_cast<int>(row) - rowsGone_;
    if (outcome == RemovalOutcome::kRemoved) {
      ListView2->DeleteItem(place);
      ++rowsGone_;
      ++removed_;
    } else {
      // Failures are keyed by item data rather than position, so the tooltip finds them after rows
      // shift.
      failures_[ListView2->ItemData(place)] = outcome;
      ++errors_;
    }
    ProgressBar1->StepBy(1);
  }
  ListView2->EndUpdate();
  Label1->SetCaption(std::to_string(removed_));
  Label2->SetCaption(std::to_string(errors_));
  if (host_.Flags().wizardRunning) host_.WizardProgress(ProgressBar1->Position(), ProgressBar1->Max());
}

void TDiskPage::FinishRemoval() {
  // Unlocks first, so the host's handler and the user see the pages usable again.
  SetBusy(false);
  host_.DiskCleaningDone();
  ProgressBar1->SetPosition(0);
  // Puts back the search's scale that Button7Click replaced.
  ProgressBar1->SetMax(kProgressMax);
  if (host_.Flags().wizardRunning) host_.WizardProgress(0, ProgressBar1->Max());
  Label17->SetCaption(host_.Message(0));
  if (host_.Flags().wizardRunning) host_.WizardStatus(Label17->Caption());
  host_.SetTrayAnimation(false);
  Button7->SetEnabled(ListView2->Count() > 0);
}

void TDiskPage::ClearResults() {
  // Does nothing while a worker still owns the rows.
  if (Searching() || Removing()) return;
  ListView2->Clear();
  records_.clear();
  failures_.clear();
  N3->Clear();
  foundCount_ = 0;
  foundBytes_ = 0;
  Edit6->SetText("0");
  host_.JunkFoundCount(Edit6->Text());
  Label24->SetCaption("0");
  Button7->SetEnabled(false);
}

void TDiskPage::WaitForRemoval() { removal_.Wait(); }

// While files are removed, nothing may change the rows or start another run.
void TDiskPage::SetBusy(bool busy) {
  // Locks the other pages as well.
  host_.LockPages(busy);
  // When the lock ends, Stop comes back only if a search is still unfinished, as in a removal
  // started during a pause.
  for (ui::Control* control : {static_cast<ui::Control*>(Button5), static_cast<ui::Control*>(Button7),
                               static_cast<ui::Control*>(Button4), static_cast<ui::Control*>(Button13)})
    control->SetEnabled(!busy && (control != Button13 || !host_.Flags().driveScanStopped));
}

void TDiskPage::N14Click() {
  int width = ListView2->ClientWidth();
  // Shares are 60% and 20% of the client width. For example, 500 pixels gives 300 and 100, leaving
  // 100 for the size column.
  int name = static_cast<int>(sys::RoundHalfEven(width * 0.6)),
      size = static_cast<int>(sys::RoundHalfEven(width * 0.2));
  ListView2->SetColumnWidth(0, name);
  ListView2->SetColumnWidth(1, size);
  // The last one takes the rest: three rounded shares may sum to a pixel more than the list, which then scrolls.
  ListView2->SetColumnWidth(2, width - name - size);
}

void TDiskPage::CheckTrackingChecking(int row, bool& allow) {
  // Records the state before the change, so CheckTrackingChanged can tell a real flip from a
  // repeat.
  oldCheckState_ = ListView2->Checked(row);
  // Rows cannot be unchecked during a search, nor while files are removed.
  if (!host_.Flags().driveScanStopped || removal_.Running()) allow = false;
}

void TDiskPage::CheckTrackingChanged(int row) {
  bool checked = ListView2->Checked(row);
  if (checked == oldCheckState_) return;
  int64_t size = 0;
  // A row whose size text is not a number leaves the counts as they are.
  if (!sys::TryStrToInt64(ListView2->ItemText(row, 2), size)) return;
  if (checked) {
    ++foundCount_;
    foundBytes_ += static_cast<uint64_t>(size);
  } else {
    --foundCount_;
    // Clamped, so the unsigned byte count never wraps below zero.
    foundBytes_ -= std::min(foundBytes_, static_cast<uint64_t>(size));
  }
  Label24->SetCaption(FoundText());
}

}  // namespace cleanmanager
