/*
 * Builds the registry page's controls in code and runs its search and fixer on the window's
 * thread. Button1Click goes through RunRegistryScan, which starts, pauses or resumes according to
 * running_ and the shared ScanFlags. A new search runs a RegistryScan given the page itself, whose
 * AddFinding, ShowProgress, CategoryStarted, Stopped and Paused are the page's side of that
 * exchange, and EndSearch resets everything. Each result row's item data is a 1-based index into
 * findings_, which the fixer uses to snapshot checked rows. searching_ and fixing_ lock out the
 * list's commands, and closePending_ holds a close until the running loop has unwound.
 */
#include "cleanmanager/registry_page.h"

#include "cleanmanager/bar_layout.h"

#include <windows.h>

#include <cmath>

#include "cleanmanager/engine/builtin_rows.h"
#include "cleanmanager/list_rows.h"
#include "cleanmanager/option_lists.h"
#include "shared/registry_editor.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

// Columns of the result list: the caption, then root, key, value, data and decision.
enum Column { kError, kRoot, kKey, kValue, kData, kDecision };
// The fixer processes messages at most this often (ms).
constexpr uint64_t kFixPumpInterval = 15;

}  // namespace

TRegistryPage::TRegistryPage(ui::Component* owner, ui::Panel* regPanel, PageHost& host, EntryDialog regMaskDialog,
                             RegistryPageParts parts)
    : RegPanel(regPanel), host_(host), regMaskDialog_(std::move(regMaskDialog)) {
  // The order matters: BuildResults makes Panel7, which BuildOptions parents its pane to, and the
  // menus and wiring use ListView1 and the exclusion list made before them.
  BuildBottomPanel(owner, parts);
  BuildResults(owner);
  BuildOptions(owner);
  BuildMenus(owner);
  WireOptions(owner);
}

TRegistryPage::~TRegistryPage() = default;

void TRegistryPage::BuildBottomPanel(ui::Component* owner, const RegistryPageParts& parts) {
  Panel2 =
      ui::Make<ui::Panel>(owner, RegPanel, {.name = "Panel2", .bounds = {0, 0, 0, 80}, .align = ui::Align::Bottom});
  // Labels with a null pointer are kept only by name and found again through owner->Find below.
  const struct {
    ui::Label** label;
    const char* name;
    const char* caption;
    int left, top;
  } labels[] = {{nullptr, "Label10", "Найдено:", 8, 8}, {nullptr, "Label11", "Отмечено:", 150, 8},
                {&Label13, "Label13", "0", 220, 8},     {nullptr, "Label20", "Удалено:", 280, 8},
                {&Label21, "Label21", "0", 350, 8},     {nullptr, "Label28", "Ошибок:", 410, 8},
                {&Label29, "Label29", "0", 480, 8},     {&Label19, "Label19", "", 8, 30}};
  for (const auto& l : labels) {
    auto* label =
        ui::Make<ui::Label>(owner, Panel2, {.name = l.name, .caption = l.caption, .bounds = {l.left, l.top, 70, 16}});
    if (l.label) *l.label = label;
  }
  // The status line gets the width of the bar; the other labels keep 70.
  Label19->SetWidth(400);
  Edit2 =
      ui::Make<ui::Edit>(owner, Panel2, {.name = "Edit2", .text = "0", .bounds = {80, 5, 60, 20}, .readOnly = true});
  auto label = [owner](const char* name) { return owner->Find<ui::Control>(name); };
  FlowRow({{label("Label10"), 0},
           {Edit2, 6},
           {label("Label11"), 12},
           {Label13, 4},
           {label("Label20"), 12},
           {Label21, 4},
           {label("Label28"), 12},
           {Label29, 4}});
  // A progress bar passed in is reused, moved into this panel and unaligned so the bounds set
  // below take effect.
  ProgressBar2 = parts.ProgressBar2;
  if (ProgressBar2) {
    ProgressBar2->SetParent(Panel2);
    ProgressBar2->SetAlign(ui::Align::None);
  } else {
    ProgressBar2 = ui::Make<ui::ProgressBar>(owner, Panel2, {.name = "ProgressBar2"});
  }
  ProgressBar2->SetSmooth(true);
  ProgressBar2->SetBounds(8, 55, 200, 16);
  // Each button's click is a member pointer called on this page through the captured lambda.
  const struct {
    ui::Button** button;
    const char* name;
    const char* caption;
    int left;
    void (TRegistryPage::*click)();
  } buttons[] = {{&Button1, "Button1", "Start search", 420, &TRegistryPage::Button1Click},
                 {&Button2, "Button2", "Stop", 515, &TRegistryPage::Button2Click},
                 {&Button3, "Button3", "Clean", 610, &TRegistryPage::Button3Click},
                 {&Button10, "Button10", "Настройки", 705, &TRegistryPage::Button10Click}};
  for (const auto& b : buttons)
    *b.button = ui::Make<ui::Button>(
        owner, Panel2,
        {.name = b.name, .caption = b.caption, .bounds = {b.left, 50, 95, 25}, .onClick = [this, click = b.click] {
           (this->*click)();
         }});
  // Stop and Clean stay disabled until a search runs or leaves rows.
  Button2->SetEnabled(false);
  Button3->SetEnabled(false);
  KeepAtRightEdge(*Panel2, {Button1, Button2, Button3, Button10}, ProgressBar2);
  Timer2 = parts.Timer2 ? parts.Timer2 : new ui::Timer(owner, "Timer2");
  // Ticks once a second while a search runs to refresh the caption's percentage and the elapsed
  // time.
  Timer2->SetInterval(1000);
  Timer2->SetEnabled(false);
  Timer2->OnTimer = [this] { Timer2Timer(); };
}

void TRegistryPage::BuildResults(ui::Component* owner) {
  Panel7 = ui::Make<ui::Panel>(owner, RegPanel, {.name = "Panel7", .align = ui::Align::Client});
  RegImageList = new ui::ImageList(owner, "RegImageList");
  // One icon per category, in category order, so AddFinding can pass a finding's category as its
  // image index.
  for (int k = 0; k < kRegistryCategoryCount; ++k) RegImageList->AddIconResource("REG_CATEGORY_" + std::to_string(k));
  std::vector<ui::ListView::Column> columns;
  // Six columns of 120 pixels in the order of the Column enum, which the row readers index by.
  for (const char* caption : {"Error", "Root", "Key", "Value", "Data", "Decision"}) columns.push_back({caption, 120});
  ListView1 = ui::Make<ui::ListView>(owner, Panel7,
                                     {.name = "ListView1",
                                      .align = ui::Align::Client,
                                      .viewStyle = ui::ListViewStyle::Report,
                                      .columns = std::move(columns),
                                      .smallImages = RegImageList});
  ListView1->SetCheckBoxes(true);
  ListView1->SetMultiSelect(true);
  // CheckChanging records the state before the change so CheckChanged can tell a real change from
  // a repeat.
  ListView1->OnItemChecking = [this](int row, bool& allow) { CheckChanging(row, allow); };
  ListView1->OnItemChecked = [this](int row) { CheckChanged(row); };
  ListView1->OnInfoTip = [this](int row, std::string& tip) { ListView1InfoTip(row, tip); };
  ListView1->OnDblClick = [this] { ListView1DblClick(); };
}

// The pane below the results, hidden until its button shows it: categories, exclusions and options.
void TRegistryPage::BuildOptions(ui::Component* owner) {
  RegistryOptionControls& o = options;
  o.PageControl2 = ui::Make<ui::PageControl>(
      owner, Panel7, {.name = "PageControl2", .bounds = {0, 0, 0, 160}, .align = ui::Align::Bottom});
  // Hidden until Button10Click shows it in place of the results.
  o.PageControl2->SetVisible(false);
  o.TabSheet4 = ui::Make<ui::TabSheet>(owner, o.PageControl2, {.name = "TabSheet4", .caption = "Что искать"});
  o.TabSheet7 = ui::Make<ui::TabSheet>(owner, o.PageControl2, {.name = "TabSheet7", .caption = "Исключения"});
  o.TabSheet6 = ui::Make<ui::TabSheet>(owner, o.PageControl2, {.name = "TabSheet6", .caption = "Дополнительно"});

  o.ListView4 = ui::Make<ui::ListView>(
      owner, o.TabSheet4,
      {.name = "ListView4", .align = ui::Align::Client, .showColumnHeaders = false, .columns = {{"", 280}, {"", 220}}});
  o.ListView4->SetCheckBoxes(true);
  // Row k of this unsorted list stands for category k: RunRegistryScan and CategoryStarted read it
  // by index.
  AddBuiltInRows(*o.ListView4, RegistryCategoryRows());

  o.Label3 = ui::Make<ui::Label>(owner, o.TabSheet7,
                                 {.name = "Label3",
                                  .caption = "Не проверять ключи содержащие в пути:",
                                  .bounds = {8, 6, 440, 15},
                                  .align = ui::Align::Top});
  o.ExclusionButtons = ui::Make<ui::Panel>(
      owner, o.TabSheet7,
      {.name = "ExclusionButtons", .bounds = {0, 0, 116, 0}, .align = ui::Align::Left, .bevelOuter = ui::Bevel::None});
  o.ListView9 = ui::Make<ui::ListView>(
      owner, o.TabSheet7,
      {.name = "ListView9", .align = ui::Align::Client, .columns = {{"Маска", 280}, {"Описание", 220}}});
  o.ListView9->SetCheckBoxes(true);
  // Sorted, so built-in exclusions are known by text only, as in Button28Click and the settings
  // file.
  o.ListView9->SetSorted(true);
  AddBuiltInRows(*o.ListView9, RegistryExclusionRows());

  o.CheckBox1 = ui::Make<ui::CheckBox>(
      owner, o.TabSheet6,
      {.name = "CheckBox1", .caption = "Подтверждение перед очисткой", .bounds = {8, 8, 440, 17}, .checked = true});
  o.CheckBox2 = ui::Make<ui::CheckBox>(
      owner, o.TabSheet6,
      {.name = "CheckBox2", .caption = "Делать откат перед исправлением", .bounds = {8, 32, 440, 17}});
  // Hidden, yet its check is still shown from and stored in the settings.
  o.CheckBox2->SetVisible(false);
  o.PageControl2->SetActivePage(o.TabSheet4);
}

void TRegistryPage::BuildMenus(ui::Component* owner) {
  RegPopupMenu = new ui::PopupMenu(owner, "RegPopupMenu");
  RegPopupMenu->Items().Add({
      {.name = "N36",
       .caption = "Отметить",
       .item = &N36,
       .items = {{.name = "MenuItem1",
                  .caption = "Все",
                  .shortCut = "Ctrl+A",
                  .item = &MenuItem1,
                  .onClick = [this] { CheckRows(true, false); }},
                 {.name = "N37", .caption = "Выделенные", .item = &N37, .onClick = [this] { CheckRows(true, true); }}}},
      {.name = "N38",
       .caption = "Убрать отметку",
       .item = &N38,
       .items =
           {{.name = "MenuItem2", .caption = "Все", .item = &MenuItem2, .onClick = [this] { CheckRows(false, false); }},
            {.name = "N39", .caption = "Выделенные", .item = &N39, .onClick = [this] { CheckRows(false, true); }}}},
      {.name = "MenuItem3",
       .caption = "Инвертировать отметку",
       .item = &MenuItem3,
       .onClick = [this] { InvertRows(); }},
      {.name = "N41",
       .caption = "Удалить из списка",
       .item = &N41,
       .items = {{.name = "N45",
                  .caption = "Все",
                  .item = &N45,
                  .onClick = [this] { RemoveRows([](int) { return true; }); }},
                 {.name = "N44",
                  .caption = "Неотмеченные",
                  .item = &N44,
                  .onClick = [this] { RemoveRows([this](int row) { return !ListView1->Checked(row); }); }},
                 {.name = "N43",
                  .caption = "Выделенные",
                  .item = &N43,
                  .onClick = [this] { RemoveRows([this](int row) { return ListView1->Selected(row); }); }},
                 {.name = "N42", .caption = "Содержащие в пути...", .item = &N42}}},
      {.caption = "-"},
      {.name = "MenuItem6",
       .caption = "Автоматически выровнять колонки",
       .shortCut = "Ctrl+R",
       .item = &MenuItem6,
       .onClick = [this] { MenuItem6Click(); }},
      {.name = "N58",
       .caption = "Сохранить список в файл...",
       .item = &N58,
       .onClick =
           [this] {
             ui::FileDialogOptions choice;
             // The file filter comes from message 104; a cancelled dialog writes nothing.
             choice.filter = Message(104);
             choice.defaultExt = "txt";
             if (ui::CurrentDialogs().SaveFile(choice)) host_.SaveListToText(*ListView1, choice.fileName);
           }},
      {.caption = "-"},
      {.name = "MenuItem10",
       .caption = "Открыть ключ в редакторе реестра",
       .shortCut = "Enter",
       .item = &MenuItem10,
       .onClick = [this] { ListView1DblClick(); }},
  });
  ListView1->SetPopupMenu(RegPopupMenu);
  RegPopupMenu->OnPopup = [this] { RegPopupMenuPopup(); };

  ExclusionsPopupMenu = new ui::PopupMenu(owner, "ExclusionsPopupMenu");
  // Names of their own: the folder popup's N16 to N18 take their texts by name.
  ExclusionsPopupMenu->Items().Add({{.name = "CheckAllExclusions",
                                     .caption = "Отметить все",
                                     .shortCut = "Ctrl+A",
                                     .onClick = [this] { CheckAllRows(*options.ListView9, true); }},
                                    {.name = "UncheckAllExclusions",
                                     .caption = "Убрать отметку со всех",
                                     .onClick = [this] { UncheckAllRows(*options.ListView9, true); }},
                                    {.name = "InvertExclusions", .caption = "Инверсия", .onClick = [this] {
                                       cleanmanager::InvertRows(*options.ListView9, true);
                                     }}});
}

void TRegistryPage::WireOptions(ui::Component* owner) {
  const struct {
    ui::Button** button;
    const char* name;
    const char* caption;
    int top;
    std::function<void()> click;
  } buttons[] = {{&Button8, "Button8", "Добавить", 4, [this] { regMaskDialog_.Open(0, "", ""); }},
                 {&Button14, "Button14", "Удалить", 34, [this] { DeleteSelectedExclusion(); }},
                 {&Button18, "Button18", "Изменить", 64, [this] { EditSelectedExclusion(); }},
                 {&Button28, "Button28", "По умолчанию", 94, [this] { Button28Click(); }}};
  for (const auto& b : buttons)
    *b.button =
        ui::Make<ui::Button>(owner, options.ExclusionButtons,
                             {.name = b.name, .caption = b.caption, .bounds = {8, b.top, 100, 25}, .onClick = b.click});
  options.ListView9->OnDblClick = [this] { EditSelectedExclusion(); };
  options.ListView9->SetPopupMenu(ExclusionsPopupMenu);
  // Connects the mask dialog to the exclusion list, with its texts drawn from the messages.
  regMaskDialog_.Wire(options.ListView9, EntryChooser::kNone, [this](int number) { return Message(number); });
}

void TRegistryPage::ShowSettings(const RegistryOptions& s) {
  // The exact inverse of StoreSettings, field for field.
  ShowOptionRows(*options.ListView4, s.categories);
  ShowOptionRows(*options.ListView9, s.exclusions);
  options.CheckBox2->SetChecked(s.backUp);
  options.CheckBox1->SetChecked(s.confirmFix);
}

void TRegistryPage::StoreSettings(RegistryOptions& s) const {
  s.categories = OptionRowsOf(*options.ListView4);
  s.exclusions = OptionRowsOf(*options.ListView9);
  s.backUp = options.CheckBox2->Checked();
  s.confirmFix = options.CheckBox1->Checked();
}

// ---- the search ----

void TRegistryPage::Button1Click() {
  // Resets the wizard's found count and the aborted flag, and hides the options pane, if shown, so
  // the results are visible during the search.
  ScanFlags& flags = host_.Flags();
  host_.RegistryFoundCount("0");
  flags.regScanAborted = false;
  if (options.PageControl2->Visible()) Button10Click();
  RunRegistryScan();
  if (options.PageControl2->Visible()) Button10Click();
}

void TRegistryPage::Button2Click() {
  ScanFlags& flags = host_.Flags();
  // A stop still leaves any rows found so far ready for cleaning.
  if (ListView1->Count() > 0) Button3->SetEnabled(true);
  Button1->SetCaption(Message(21));
  Label19->SetCaption(Message(22));
  // Setting stopped is what the running scan sees through Stopped(), so its loop unwinds into
  // EndSearch.
  flags.regScanAborted = true;
  flags.regScanStopped = true;
  Timer2->SetEnabled(false);
  flags.regScanClock.Pause();
  host_.SetCaption("Zarnik Cleaner");
}

void TRegistryPage::RunRegistryScan() {
  ScanFlags& flags = host_.Flags();
  // No search starts or toggles while the fixer is deleting.
  if (fixing_) return;
  flags.regScanStopped = false;
  flags.quitRequested = false;
  // A press while running pauses; a press while paused resumes; otherwise a new search begins.
  if (running_) {
    // This press pauses: the running search's loops wait.
    host_.SetTrayAnimation(false);
    Timer2->SetEnabled(false);
    flags.regScanClock.Pause();
    // Refreshes the time and percentage once more so the paused caption shows the latest values.
    Timer2Timer();
    host_.SetCaption(host_.Caption() + " " + Message(2) + "...");
    Label19->SetCaption(Message(2) + "...");
    Button1->SetCaption(Message(3) + "..");
    running_ = false;
    Button2->SetEnabled(true);
    flags.regScanPaused = true;
    return;
  }
  host_.SetTrayAnimation(true);
  // A resumed search keeps its elapsed time; a fresh one restarts the clock; a stopped search
  // still unwinding leaves it alone.
  if (flags.regScanPaused)
    flags.regScanClock.Resume();
  else if (!searching_)
    flags.regScanClock.Restart();
  Timer2->SetEnabled(true);
  Label19->SetCaption(Message(20));
  Button1->SetCaption(Message(2));
  Button2->SetEnabled(true);
  Button3->SetEnabled(false);
  running_ = true;
  // Resuming only clears the flag: the paused search is still in progress and carries on from
  // where it waited.
  if (flags.regScanPaused) {
    flags.regScanPaused = false;
    return;
  }
  // A stopped search still unwinding is not replaced under its loop.
  if (searching_) return;
  searching_ = true;
  ListView1->Clear();
  findings_.clear();
  SetCount(0);
  SetChecked(0);
  Label21->SetCaption("0");
  Label29->SetCaption("0");
  Label19->SetCaption(Message(23));
  // Lets the window repaint the cleared list; a stop pressed now is caught before Run.
  host_.ProcessMessages();

  RegistryCategories categories{};
  // Categories without a row in the category list count as unchecked.
  for (int k = 0; k < kRegistryCategoryCount; ++k)
    categories[k] = k < options.ListView4->Count() && options.ListView4->Checked(k);
  RegistryScan scan(ScanSetup(), *this);
  // The scan's own count of steps sets the progress range, which the wizard mirrors when it runs.
  int maximum = scan.CountMaximum(categories);
  maximum_ = maximum;
  ProgressBar2->SetRange(0, maximum);
  ProgressBar2->SetPosition(0);
  if (flags.wizardRunning) host_.WizardProgress(0, maximum);
  if (!flags.regScanStopped) scan.Run(categories);
  EndSearch();
}

RegistryScanSetup TRegistryPage::ScanSetup() const {
  RegistryScanSetup setup;
  // Only the checked exclusions go to the scan.
  setup.places = &host_.Places();
  setup.folders = host_.SystemFolders();
  setup.message = [this](int number) { return Message(number); };
  setup.exclusions = shared::CheckedExclusions(*options.ListView9);
  return setup;
}

void TRegistryPage::EndSearch() {
  ScanFlags& flags = host_.Flags();
  ProgressBar2->SetPosition(0);
  Button3->SetEnabled(ListView1->Count() > 0);
  running_ = false;
  Button2->SetEnabled(false);
  Button1->SetCaption(Message(21));
  Timer2->SetEnabled(false);
  // The time the search ran, however it ended.
  flags.regScanClock.Pause();
  UpdateRegTimeText();
  Label19->SetCaption(Message(25) + "! " + Message(26) + " - " + regTimeText_);
  flags.regScanPaused = false;
  flags.regScanStopped = true;
  host_.SetCaption("Zarnik Cleaner");
  host_.SetTrayAnimation(false);
  searching_ = false;
  // A close asked for during the search happens now that its loop has unwound, without the
  // completed notice.
  if (closePending_) {
    host_.CloseWindow();
    return;
  }
  // The notice comes only for a search the user ran to its end in a visible window.
  if (!flags.wizardRunning && !flags.regScanAborted && !flags.quitRequested && !host_.HasCmdSwitch("hide"))
    host_.SearchCompleted();
}

void TRegistryPage::Timer2Timer() {
  UpdateRegTimeText();
  int maximum = maximum_;
  // For example position 37 of 200 gives 18.5, which rounds half to even to 18; a zero range shows
  // 0.
  int64_t percent = maximum == 0 ? 0 : sys::RoundHalfEven(100.0 * ProgressBar2->Position() / maximum);
  host_.SetCaption(std::to_string(percent) + "% Zarnik Cleaner - " + Message(98));
}

void TRegistryPage::UpdateRegTimeText() {
  ScanFlags& flags = host_.Flags();
  // Elapsed whole seconds split into minutes and seconds, so 125 seconds reads as "2 min 5 s" with
  // the messages' words.
  flags.regScanSeconds = flags.regScanClock.Seconds();
  regTimeText_ = std::to_string(flags.regScanSeconds / 60) + " " + Message(27) + " " +
                 std::to_string(flags.regScanSeconds % 60) + " " + Message(28);
}

void TRegistryPage::AddFinding(RegistryFinding&& finding) {
  int row = ListView1->AddItem(
      finding.caption, {finding.root, finding.key, finding.value, finding.data, finding.decision}, finding.category);
  // Read before the move, which leaves the finding in findings_.
  bool checked = finding.checked;
  findings_.push_back(std::move(finding));
  // The item data is the finding's 1-based place in findings_, so 0 never names a finding.
  ListView1->SetItemData(row, static_cast<intptr_t>(findings_.size()));
  ListView1->SetChecked(row, checked);
  SetCount(foundCount_ + 1);
  if (checked) SetChecked(checkedCount_ + 1);
}

void TRegistryPage::ShowProgress(int position) {
  ProgressBar2->SetPosition(position);
  if (host_.Flags().wizardRunning) host_.WizardProgress(position, maximum_);
}

void TRegistryPage::ProcessMessages() { host_.ProcessMessages(); }
bool TRegistryPage::Stopped() const { return host_.Flags().regScanStopped; }
bool TRegistryPage::Paused() const { return host_.Flags().regScanPaused; }

// Names the category by the category list's row of the same index, or by nothing when there is
// none.
void TRegistryPage::CategoryStarted(int category) {
  std::string name = category < options.ListView4->Count() ? options.ListView4->ItemText(category) : "";
  Label19->SetCaption(Message(24) + " " + name + "...");
}

void TRegistryPage::SetCount(int found) {
  foundCount_ = found;
  Edit2->SetText(std::to_string(found));
  // The wizard receives the same text the found-count box shows.
  host_.RegistryFoundCount(Edit2->Text());
}

void TRegistryPage::SetChecked(int checked) {
  checkedCount_ = checked;
  Label13->SetCaption(std::to_string(checked));
}

void TRegistryPage::ClearResults() {
  // Rows in use by a search or the fixer are never cleared under them.
  if (searching_ || fixing_) return;
  ListView1->Clear();
  findings_.clear();
  SetCount(0);
  SetChecked(0);
  Button3->SetEnabled(false);
}

// ---- the fixer ----

int TRegistryPage::RowOfId(intptr_t id, int hint) const {
  // Searches from the hint and wraps around. With 5 rows and hint 3 it tries rows 3, 4, 0, 1, 2;
  // an empty list returns -1 without taking a modulo.
  int count = ListView1->Count();
  for (int i = 0; i < count; ++i) {
    int row = (hint + i) % count;
    if (ListView1->ItemData(row) == id) return row;
  }
  return -1;
}

void TRegistryPage::Button3Click() {
  ScanFlags& flags = host_.Flags();
  if (fixing_ || searching_) return;
  // The checked rows are copied first, so checks changed or rows moved while the fixer pumps
  // messages do not change what is deleted.
  std::vector<RegistryFixTarget> targets;
  for (int row = 0; row < ListView1->Count(); ++row) {
    if (!ListView1->Checked(row)) continue;
    intptr_t id = ListView1->ItemData(row);
    // Rows whose item data does not name a finding are left out.
    if (id > 0 && static_cast<size_t>(id) <= findings_.size()) targets.push_back({id, findings_[id - 1]});
  }
  ProgressBar2->SetPosition(0);
  maximum_ = static_cast<int>(targets.size());
  ProgressBar2->SetRange(0, maximum_);
  if (flags.wizardRunning) host_.WizardProgress(0, static_cast<int>(targets.size()));
  Label19->SetCaption(Message(73));
  if (flags.wizardRunning) host_.WizardStatus(Message(73));
  // Asks only when the confirm box is checked and the clean is not silent; a refusal returns
  // before anything is deleted.
  if (!flags.silentClean && options.CheckBox1->Checked() &&
      ui::CurrentDialogs().MessageDialog(Message(74), host_.Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;

  // The list's commands wait while the fixer walks its snapshot.
  fixing_ = true;
  Button1->SetEnabled(false);
  Button3->SetEnabled(false);
  host_.SetTrayAnimation(true);
  ListView1->BeginUpdate();
  int deleted = 0, errors = 0, hint = 0, done = 0;
  // Messages are pumped at most every kFixPumpInterval milliseconds, keeping the window responsive
  // without slowing each deletion.
  uint64_t lastPump = GetTickCount64();
  RegistryScan recheck(ScanSetup(), *this);
  for (const RegistryFixTarget& target : targets) {
    RegistryFixResult result = FixRegistryTarget(recheck, host_.Places(), target);
    if (result == RegistryFixResult::kDeleted) {
      // The row is found again by its id, since earlier deletions shift rows; the deleted row's
      // index is the best guess for the next target.
      int row = RowOfId(target.rowId, hint);
      if (row >= 0) {
        // Keeps the checked count right if the user unchecked the row meanwhile.
        if (ListView1->Checked(row)) SetChecked(checkedCount_ - 1);
        ListView1->DeleteItem(row);
        hint = row;
      }
      // Counted as deleted even when the row has already left the list.
      ++deleted;
    } else if (result == RegistryFixResult::kFailed || result == RegistryFixResult::kChanged) {
      ++errors;
    }
    // Counts are shown after each target; a skipped target raises neither.
    Label21->SetCaption(std::to_string(deleted));
    Label29->SetCaption(std::to_string(errors));
    ProgressBar2->SetPosition(++done);
    if (flags.wizardRunning) host_.WizardProgress(done, static_cast<int>(targets.size()));
    if (GetTickCount64() - lastPump >= kFixPumpInterval) {
      lastPump = GetTickCount64();
      host_.ProcessMessages();
    }
  }
  ListView1->EndUpdate();
  host_.RegistryFixDone();
  ProgressBar2->SetPosition(0);
  if (flags.wizardRunning) host_.WizardProgress(0, static_cast<int>(targets.size()));
  Label19->SetCaption(Message(0));
  if (flags.wizardRunning) host_.WizardStatus(Message(0));
  host_.SetTrayAnimation(false);
  fixing_ = false;
  Button1->SetEnabled(true);
  // Clean stays available only while rows remain.
  Button3->SetEnabled(ListView1->Count() > 0);
  // A close asked for during the fix happens once the loop has finished.
  if (closePending_) host_.CloseWindow();
}

bool TRegistryPage::CloseQuery() {
  // The window cannot close under the fixer; closing is put off until Button3Click ends.
  if (fixing_) {
    closePending_ = true;
    return false;
  }
  ScanFlags& flags = host_.Flags();
  // Nothing runs or waits, so the window may close at once.
  if (flags.regScanStopped && !flags.regScanPaused && !searching_) return true;
  if (ui::CurrentDialogs().MessageDialog(Message(35), host_.Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Every stop flag is set so a running or paused search unwinds and the wizard and the completed
  // notice stay quiet.
  flags.regScanStopped = true;
  flags.regScanPaused = false;
  flags.wizardRunning = false;
  flags.quitRequested = true;
  flags.regScanAborted = true;
  if (!searching_) return true;
  // The search's loop is still on the stack: EndSearch closes the window once it has unwound.
  closePending_ = true;
  return false;
}

// ---- the list ----

void TRegistryPage::CheckChanging(int row, bool& allow) { oldCheckState_ = ListView1->Checked(row); }

void TRegistryPage::CheckChanged(int row) {
  bool now = ListView1->Checked(row);
  // While a search runs, rows cannot be unchecked: the check is put back and counted as unchanged.
  if (searching_ && !now) {
    // A search runs: the user's unchecking is undone.
    ListView1->SetChecked(row, true);
    now = true;
  }
  // Only a real change moves the checked count, by one either way.
  if (now != oldCheckState_) SetChecked(checkedCount_ + (now ? 1 : -1));
  oldCheckState_ = now;
}

void TRegistryPage::CheckRows(bool checked, bool selectedOnly) {
  if (searching_ || fixing_) return;
  if (selectedOnly)
    CheckSelectedRows(*ListView1, checked);
  else if (checked)
    CheckAllRows(*ListView1, true);
  else
    UncheckAllRows(*ListView1, true);
  // Recounts from the list instead of adjusting, since the helpers may change any number of rows.
  SetChecked(CheckedRowCount(*ListView1));
}

void TRegistryPage::InvertRows() {
  if (searching_ || fixing_) return;
  cleanmanager::InvertRows(*ListView1, true);
  SetChecked(CheckedRowCount(*ListView1));
}

void TRegistryPage::RemoveRows(const std::function<bool(int row)>& remove) {
  if (searching_ || fixing_) return;
  ListView1->BeginUpdate();
  // Walks backwards so deleting a row leaves the rows still to be tested at their indexes, and the
  // predicate sees them in place.
  for (int row = ListView1->Count() - 1; row >= 0; --row)
    if (remove(row)) {
      if (ListView1->Checked(row)) SetChecked(checkedCount_ - 1);
      ListView1->DeleteItem(row);
    }
  ListView1->EndUpdate();
  Button3->SetEnabled(ListView1->Count() > 0);
}

void TRegistryPage::RemoveRowsContaining(const std::string& text) {
  std::string needle = sys::LowerCase(text);
  // Both sides are lowercased, so the match ignores case.
  RemoveRows([&](int row) { return sys::Contains(sys::LowerCase(RowPath(row)), needle); });
}

std::string TRegistryPage::RowPath(int row) const {
  // Root, key and value joined as one path, with a backslash before the value.
  return ListView1->ItemText(row, kRoot) + ListView1->ItemText(row, kKey) + "\\" + ListView1->ItemText(row, kValue);
}

void TRegistryPage::RegPopupMenuPopup() {
  bool any = ListView1->Count() > 0;
  bool commands = any && !searching_ && !fixing_;
  // List commands are enabled only with rows present and nothing running; opening the editor needs
  // only a selection.
  for (ui::MenuItem* item : {N36, N38, MenuItem3, N41}) item->SetEnabled(commands);
  int selected = ListView1->ItemIndex();
  MenuItem10->SetEnabled(selected >= 0);
  // The path submenu is rebuilt at each popup from the selected row.
  N42->Clear();
  N42->SetEnabled(commands && selected >= 0);
  if (!commands || selected < 0) return;
  std::string path = RowPath(selected);
  // Counts down from the last character without wrapping below zero; each backslash gives a prefix
  // ending in it, the longest first.
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] != '\\') continue;
    std::string prefix = path.substr(0, i + 1);
    N42->Add({{.caption = prefix, .onClick = [this, prefix] { RemoveRowsContaining(prefix); }}});
  }
}

void TRegistryPage::MenuItem6Click() {
  // The shares add up to 100: a client width of 800 gives columns of 160, 120, 160, 120, 120 and
  // 120.
  static constexpr int kPercent[] = {20, 15, 20, 15, 15, 15};
  int width = ListView1->ClientWidth();
  for (int column = 0; column < 6; ++column)
    ListView1->SetColumnWidth(column, static_cast<int>(sys::RoundHalfEven(width * kPercent[column] / 100.0)));
}

void TRegistryPage::ListView1InfoTip(int row, std::string& tip) {
  // Each line of the tip is a message title followed by the matching column's text.
  const std::string separator = "\n\r\n\r";
  tip = Message(76) + ": " + ListView1->ItemText(row, kRoot) + ListView1->ItemText(row, kKey) + separator +
        Message(81) + ": " + ListView1->ItemText(row, kValue) + separator + Message(82) + ": " +
        ListView1->ItemText(row, kData) + separator + Message(83) + ": " + ListView1->ItemText(row, kError) +
        separator + Message(84) + ": " + ListView1->ItemText(row, kDecision);
}

void TRegistryPage::ListView1DblClick() {
  int row = ListView1->ItemIndex();
  if (row < 0) return;
  // Opens the row's root and key in the registry editor with its value named.
  shared::JumpToRegistryKey(ListView1->ItemText(row, kRoot) + ListView1->ItemText(row, kKey),
                            ListView1->ItemText(row, kValue));
}

void TRegistryPage::Button10Click() {
  ui::PageControl* pane = options.PageControl2;
  // Shown, the options pane fills the panel and the results hide; hidden, it returns to the bottom
  // at its built height of 160.
  bool show = !pane->Visible();
  if (show) {
    pane->SetAlign(ui::Align::Client);
  } else {
    pane->SetAlign(ui::Align::Bottom);
    pane->SetHeight(160);
  }
  pane->SetVisible(show);
  ListView1->SetVisible(!show);
}

// ---- exclusions ----

void TRegistryPage::EditSelectedExclusion() {
  ui::ListView& list = *options.ListView9;
  int row = list.ItemIndex();
  // Editing without a selection shows message 39 instead.
  if (row < 0) {
    ui::CurrentDialogs().MessageDialog(Message(39), "", MB_OK);
    return;
  }
  regMaskDialog_.Open(1, list.ItemText(row, 0), list.ItemText(row, 1));
}

void TRegistryPage::DeleteSelectedExclusion() {
  ui::ListView& list = *options.ListView9;
  int row = list.ItemIndex();
  if (row < 0) return;
  list.DeleteItem(row);
  // The previous row is selected and scrolled into view; deleting the first row leaves nothing
  // selected.
  if (row > 0) {
    list.SetItemIndex(row - 1);
    list.MakeVisible(row - 1);
    if (list.CanFocus()) list.SetFocus();
  }
}

void TRegistryPage::Button28Click() {
  ui::ListView& categories = *options.ListView4;
  // Every category is checked except kDeepWalkCategory.
  for (int row = 0; row < categories.Count(); ++row) categories.SetChecked(row, row != kDeepWalkCategory);
  // The list is sorted: the built-in rows are known by their texts, not by their places.
  ui::ListView& exclusions = *options.ListView9;
  // Only the built-in exclusions end checked; the user's rows stay in the list unchecked.
  for (int row = 0; row < exclusions.Count(); ++row) {
    std::string text = exclusions.ItemText(row);
    bool builtIn = false;
    for (const BuiltInRow& own : RegistryExclusionRows()) builtIn = builtIn || text == own.text;
    exclusions.SetChecked(row, builtIn);
  }
  // Both options, including the hidden one, are set back to on.
  options.CheckBox2->SetChecked(true);
  options.CheckBox1->SetChecked(true);
}

}  // namespace cleanmanager
