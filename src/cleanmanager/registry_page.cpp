#include "cleanmanager/registry_page.h"

#include <windows.h>

#include <cmath>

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

TRegistryPage::TRegistryPage(ui::Component* owner, ui::Panel* regPanel, RegistryOptionControls optionControls,
                             PageHost& host, EntryDialog regMaskDialog)
    : RegPanel(regPanel), options(optionControls), host_(host), regMaskDialog_(std::move(regMaskDialog)) {
  BuildBottomPanel(owner);
  BuildResults(owner);
  BuildMenus(owner);
  WireOptions(owner);
}

TRegistryPage::~TRegistryPage() = default;

void TRegistryPage::BuildBottomPanel(ui::Component* owner) {
  Panel2 = new ui::Panel(owner, RegPanel, "Panel2");
  Panel2->SetAlign(ui::Align::Bottom);
  Panel2->SetHeight(72);
  auto label = [&](const char* name, const char* caption, int left, int top) {
    auto* l = new ui::Label(owner, Panel2, name);
    l->SetCaption(caption);
    l->SetBounds(left, top, 70, 16);
    return l;
  };
  label("Label10", "Найдено:", 8, 8);
  Edit2 = new ui::Edit(owner, Panel2, "Edit2");
  Edit2->SetReadOnly(true);
  Edit2->SetBounds(80, 5, 60, 20);
  Edit2->SetText("0");
  label("Label11", "Отмечено:", 150, 8);
  Label13 = label("Label13", "0", 220, 8);
  label("Label20", "Удалено:", 280, 8);
  Label21 = label("Label21", "0", 350, 8);
  label("Label28", "Ошибок:", 410, 8);
  Label29 = label("Label29", "0", 480, 8);
  Label19 = label("Label19", "", 8, 30);
  Label19->SetWidth(400);
  ProgressBar2 = options.ProgressBar2;
  if (ProgressBar2) {
    ProgressBar2->SetParent(Panel2);
    ProgressBar2->SetAlign(ui::Align::None);
  } else {
    ProgressBar2 = new ui::ProgressBar(owner, Panel2, "ProgressBar2");
  }
  ProgressBar2->SetSmooth(true);
  ProgressBar2->SetBounds(8, 50, 400, 16);
  auto button = [&](const char* name, const char* caption, int left) {
    auto* b = new ui::Button(owner, Panel2, name);
    b->SetCaption(caption);
    b->SetBounds(left, 40, 90, 25);
    return b;
  };
  Button1 = button("Button1", "Start search", 420);
  Button2 = button("Button2", "Stop", 515);
  Button2->SetEnabled(false);
  Button3 = button("Button3", "Clean", 610);
  Button3->SetEnabled(false);
  Button10 = button("Button10", "Настройки", 705);
  Timer2 = options.Timer2 ? options.Timer2 : new ui::Timer(owner, "Timer2");
  Timer2->SetInterval(1000);
  Timer2->SetEnabled(false);
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button10->OnClick = [this] { Button10Click(); };
}

void TRegistryPage::BuildResults(ui::Component* owner) {
  Panel7 = new ui::Panel(owner, RegPanel, "Panel7");
  Panel7->SetAlign(ui::Align::Client);
  RegImageList = new ui::ImageList(owner, "RegImageList");
  for (int k = 0; k < kRegistryCategoryCount; ++k) RegImageList->AddIconResource("REG_CATEGORY_" + std::to_string(k));
  ListView1 = new ui::ListView(owner, Panel7, "ListView1");
  ListView1->SetViewStyle(ui::ListViewStyle::Report);
  ListView1->SetCheckBoxes(true);
  ListView1->SetMultiSelect(true);
  ListView1->SetSmallImages(RegImageList);
  {
    ui::UpdateScope update(*ListView1);
    for (const char* caption : {"Error", "Root", "Key", "Value", "Data", "Decision"})
      ListView1->AddColumn(caption, 120);
  }
  ListView1->SetAlign(ui::Align::Client);
  ListView1->OnItemChecking = [this](int row, bool& allow) { CheckChanging(row, allow); };
  ListView1->OnItemChecked = [this](int row) { CheckChanged(row); };
  ListView1->OnInfoTip = [this](int row, std::string& tip) { ListView1InfoTip(row, tip); };
  ListView1->OnDblClick = [this] { ListView1DblClick(); };
  if (options.PageControl2) {
    options.PageControl2->SetParent(Panel7);
    options.PageControl2->SetAlign(ui::Align::Bottom);
    options.PageControl2->SetHeight(160);
    options.PageControl2->SetVisible(false);
  }
}

void TRegistryPage::BuildMenus(ui::Component* owner) {
  RegPopupMenu = new ui::PopupMenu(owner, "RegPopupMenu");
  auto item = [&](ui::MenuItem* parent, const char* name, const char* caption) {
    return parent ? new ui::MenuItem(parent, name, caption) : new ui::MenuItem(*RegPopupMenu, name, caption);
  };
  N36 = item(nullptr, "N36", "Отметить");
  MenuItem1 = item(N36, "MenuItem1", "Все");
  MenuItem1->SetShortCut("Ctrl+A");
  N37 = item(N36, "N37", "Выделенные");
  N38 = item(nullptr, "N38", "Убрать отметку");
  MenuItem2 = item(N38, "MenuItem2", "Все");
  N39 = item(N38, "N39", "Выделенные");
  MenuItem3 = item(nullptr, "MenuItem3", "Инвертировать отметку");
  N41 = item(nullptr, "N41", "Удалить из списка");
  N45 = item(N41, "N45", "Все");
  N44 = item(N41, "N44", "Неотмеченные");
  N43 = item(N41, "N43", "Выделенные");
  N42 = item(N41, "N42", "Содержащие в пути...");
  item(nullptr, "", "-");
  MenuItem6 = item(nullptr, "MenuItem6", "Автоматически выровнять колонки");
  MenuItem6->SetShortCut("Ctrl+R");
  N58 = item(nullptr, "N58", "Сохранить список в файл...");
  item(nullptr, "", "-");
  MenuItem10 = item(nullptr, "MenuItem10", "Открыть ключ в редакторе реестра");
  MenuItem10->SetShortCut("Enter");
  ListView1->SetPopupMenu(RegPopupMenu);
  RegPopupMenu->OnPopup = [this] { RegPopupMenuPopup(); };
  MenuItem1->OnClick = [this] { CheckRows(true, false); };
  N37->OnClick = [this] { CheckRows(true, true); };
  MenuItem2->OnClick = [this] { CheckRows(false, false); };
  N39->OnClick = [this] { CheckRows(false, true); };
  MenuItem3->OnClick = [this] { InvertRows(); };
  N45->OnClick = [this] { RemoveRows([](int) { return true; }); };
  N44->OnClick = [this] { RemoveRows([this](int row) { return !ListView1->Checked(row); }); };
  N43->OnClick = [this] { RemoveRows([this](int row) { return ListView1->Selected(row); }); };
  MenuItem6->OnClick = [this] { MenuItem6Click(); };
  N58->OnClick = [this] {
    ui::FileDialogOptions choice;
    choice.filter = Message(104);
    choice.defaultExt = "txt";
    if (ui::CurrentDialogs().SaveFile(choice)) host_.SaveListToText(*ListView1, choice.fileName);
  };
  MenuItem10->OnClick = [this] { ListView1DblClick(); };

  ExclusionsPopupMenu = new ui::PopupMenu(owner, "ExclusionsPopupMenu");
  // Names of their own: the folder popup's N16 to N18 take their texts by name.
  auto* all = new ui::MenuItem(*ExclusionsPopupMenu, "CheckAllExclusions", "Отметить все");
  all->SetShortCut("Ctrl+A");
  auto* none = new ui::MenuItem(*ExclusionsPopupMenu, "UncheckAllExclusions", "Убрать отметку со всех");
  auto* invert = new ui::MenuItem(*ExclusionsPopupMenu, "InvertExclusions", "Инверсия");
  auto checkAll = [this](int how) {
    ui::ListView& list = *options.ListView9;
    for (int row = 0; row < list.Count(); ++row) list.SetChecked(row, how == 2 ? !list.Checked(row) : how == 1);
  };
  all->OnClick = [checkAll] { checkAll(1); };
  none->OnClick = [checkAll] { checkAll(0); };
  invert->OnClick = [checkAll] { checkAll(2); };
}

void TRegistryPage::WireOptions(ui::Component* owner) {
  ui::Control* tab = options.TabSheet7;
  auto button = [&](const char* name, const char* caption, int top) {
    auto* b = new ui::Button(owner, tab, name);
    b->SetCaption(caption);
    b->SetBounds(8, top, 100, 25);
    return b;
  };
  Button8 = button("Button8", "Добавить", 24);
  Button14 = button("Button14", "Удалить", 54);
  Button18 = button("Button18", "Изменить", 84);
  Button28 = button("Button28", "По умолчанию", 114);
  Button8->OnClick = [this] { regMaskDialog_.Open(0, "", ""); };
  Button18->OnClick = [this] { EditSelectedExclusion(); };
  Button14->OnClick = [this] { DeleteSelectedExclusion(); };
  Button28->OnClick = [this] { Button28Click(); };
  if (options.ListView9) {
    options.ListView9->OnDblClick = [this] { EditSelectedExclusion(); };
    options.ListView9->SetPopupMenu(ExclusionsPopupMenu);
  }
  regMaskDialog_.Wire(options.ListView9, EntryChooser::kNone, [this](int number) { return Message(number); });
}

void TRegistryPage::SetRegMaskDialog(EntryDialog dialog) {
  regMaskDialog_ = std::move(dialog);
  regMaskDialog_.Wire(options.ListView9, EntryChooser::kNone, [this](int number) { return Message(number); });
}

// ---- the search ----

void TRegistryPage::Button1Click() {
  ScanFlags& flags = host_.Flags();
  host_.RegistryFoundCount("0");
  flags.regScanSeconds = 0;
  flags.regScanAborted = false;
  if (options.PageControl2 && options.PageControl2->Visible()) Button10Click();
  RunRegistryScan();
  if (options.PageControl2 && options.PageControl2->Visible()) Button10Click();
}

void TRegistryPage::Button2Click() {
  ScanFlags& flags = host_.Flags();
  if (ListView1->Count() > 0) Button3->SetEnabled(true);
  Button1->SetCaption(Message(21));
  Label19->SetCaption(Message(22));
  flags.regScanAborted = true;
  flags.regScanStopped = true;
  Timer2->SetEnabled(false);
  host_.SetCaption("Zarnik Cleaner");
}

void TRegistryPage::RunRegistryScan() {
  ScanFlags& flags = host_.Flags();
  if (fixing_) return;
  flags.regScanStopped = false;
  flags.quitRequested = false;
  if (running_) {
    // This press pauses: the running search's loops wait.
    host_.SetTrayAnimation(false);
    Timer2->SetEnabled(false);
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
  Timer2->SetEnabled(true);
  Label19->SetCaption(Message(20));
  Button1->SetCaption(Message(2));
  Button2->SetEnabled(true);
  Button3->SetEnabled(false);
  running_ = true;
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
  host_.ProcessMessages();

  RegistryCategories categories{};
  for (int k = 0; k < kRegistryCategoryCount; ++k)
    categories[k] = options.ListView4 && k < options.ListView4->Count() && options.ListView4->Checked(k);
  RegistryScan scan(ScanSetup(), *this);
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
  setup.places = &host_.Places();
  setup.folders = host_.SystemFolders();
  setup.message = [this](int number) { return Message(number); };
  if (options.ListView9) setup.exclusions = shared::CheckedExclusions(*options.ListView9);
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
  Label19->SetCaption(Message(25) + "! " + Message(26) + " - " + regTimeText_);
  flags.regScanPaused = false;
  flags.regScanStopped = true;
  host_.SetCaption("Zarnik Cleaner");
  host_.SetTrayAnimation(false);
  searching_ = false;
  if (closePending_) {
    host_.CloseWindow();
    return;
  }
  if (!flags.wizardRunning && !flags.regScanAborted && !flags.quitRequested && !host_.HasCmdSwitch("hide"))
    host_.SearchCompleted();
}

void TRegistryPage::Timer2Timer() {
  ScanFlags& flags = host_.Flags();
  ++flags.regScanSeconds;
  regTimeText_ = std::to_string(flags.regScanSeconds / 60) + " " + Message(27) + " " +
                 std::to_string(flags.regScanSeconds % 60) + " " + Message(28);
  int maximum = maximum_;
  int64_t percent = maximum == 0 ? 0 : sys::RoundHalfEven(100.0 * ProgressBar2->Position() / maximum);
  host_.SetCaption(std::to_string(percent) + "% Zarnik Cleaner - " + Message(98));
}

void TRegistryPage::AddFinding(RegistryFinding&& finding) {
  int row = ListView1->AddItem(finding.caption, {finding.root, finding.key, finding.value, finding.data, finding.decision},
                               finding.category);
  bool checked = finding.checked;
  findings_.push_back(std::move(finding));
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

void TRegistryPage::CategoryStarted(int category) {
  std::string name = options.ListView4 && category < options.ListView4->Count() ? options.ListView4->ItemText(category) : "";
  Label19->SetCaption(Message(24) + " " + name + "...");
}

void TRegistryPage::SetCount(int found) {
  foundCount_ = found;
  Edit2->SetText(std::to_string(found));
  host_.RegistryFoundCount(Edit2->Text());
}

void TRegistryPage::SetChecked(int checked) {
  checkedCount_ = checked;
  Label13->SetCaption(std::to_string(checked));
}

void TRegistryPage::ClearResults() {
  if (searching_ || fixing_) return;
  ListView1->Clear();
  findings_.clear();
  SetCount(0);
  SetChecked(0);
  Button3->SetEnabled(false);
}

// ---- the fixer ----

int TRegistryPage::RowOfId(intptr_t id, int hint) const {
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
  std::vector<RegistryFixTarget> targets;
  for (int row = 0; row < ListView1->Count(); ++row) {
    if (!ListView1->Checked(row)) continue;
    intptr_t id = ListView1->ItemData(row);
    if (id > 0 && static_cast<size_t>(id) <= findings_.size()) targets.push_back({id, findings_[id - 1]});
  }
  ProgressBar2->SetPosition(0);
  maximum_ = static_cast<int>(targets.size());
  ProgressBar2->SetRange(0, maximum_);
  if (flags.wizardRunning) host_.WizardProgress(0, static_cast<int>(targets.size()));
  Label19->SetCaption(Message(73));
  if (flags.wizardRunning) host_.WizardStatus(Message(73));
  if (!flags.silentClean && options.CheckBox1 && options.CheckBox1->Checked() &&
      ui::CurrentDialogs().MessageDialog(Message(74), host_.Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;

  // The list's commands wait while the fixer walks its snapshot.
  fixing_ = true;
  Button1->SetEnabled(false);
  Button3->SetEnabled(false);
  host_.SetTrayAnimation(true);
  ListView1->BeginUpdate();
  int deleted = 0, errors = 0, hint = 0, done = 0;
  uint64_t lastPump = GetTickCount64();
  RegistryScan recheck(ScanSetup(), *this);
  for (const RegistryFixTarget& target : targets) {
    RegistryFixResult result = FixRegistryTarget(recheck, host_.Places(), target);
    if (result == RegistryFixResult::kDeleted) {
      int row = RowOfId(target.rowId, hint);
      if (row >= 0) {
        if (ListView1->Checked(row)) SetChecked(checkedCount_ - 1);
        ListView1->DeleteItem(row);
        hint = row;
      }
      ++deleted;
    } else if (result == RegistryFixResult::kFailed || result == RegistryFixResult::kChanged) {
      ++errors;
    }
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
  Button3->SetEnabled(ListView1->Count() > 0);
  if (closePending_) host_.CloseWindow();
}

bool TRegistryPage::CloseQuery() {
  if (fixing_) {
    closePending_ = true;
    return false;
  }
  ScanFlags& flags = host_.Flags();
  if (flags.regScanStopped && !flags.regScanPaused && !searching_) return true;
  if (ui::CurrentDialogs().MessageDialog(Message(35), host_.Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  flags.regScanStopped = true;
  flags.regScanPaused = false;
  flags.wizardRunning = false;
  flags.quitRequested = true;
  flags.regScanAborted = true;
  if (!searching_) return true;
  closePending_ = true;
  return false;
}

// ---- the list ----

void TRegistryPage::CheckChanging(int row, bool& allow) { oldCheckState_ = ListView1->Checked(row); }

void TRegistryPage::CheckChanged(int row) {
  bool now = ListView1->Checked(row);
  if (searching_ && !now) {
    // A search runs: the user's unchecking is undone.
    ListView1->SetChecked(row, true);
    now = true;
  }
  if (now != oldCheckState_) SetChecked(checkedCount_ + (now ? 1 : -1));
  oldCheckState_ = now;
}

void TRegistryPage::CheckRows(bool checked, bool selectedOnly) {
  if (searching_ || fixing_) return;
  int count = 0;
  for (int row = 0; row < ListView1->Count(); ++row) {
    if (!selectedOnly || ListView1->Selected(row)) ListView1->SetChecked(row, checked);
    count += ListView1->Checked(row);
  }
  SetChecked(count);
}

void TRegistryPage::InvertRows() {
  if (searching_ || fixing_) return;
  int count = 0;
  for (int row = 0; row < ListView1->Count(); ++row) {
    ListView1->SetChecked(row, !ListView1->Checked(row));
    count += ListView1->Checked(row);
  }
  SetChecked(count);
}

void TRegistryPage::RemoveRows(const std::function<bool(int row)>& remove) {
  if (searching_ || fixing_) return;
  ListView1->BeginUpdate();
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
  RemoveRows([&](int row) { return sys::Contains(sys::LowerCase(RowPath(row)), needle); });
}

std::string TRegistryPage::RowPath(int row) const {
  return ListView1->ItemText(row, kRoot) + ListView1->ItemText(row, kKey) + "\\" + ListView1->ItemText(row, kValue);
}

void TRegistryPage::RegPopupMenuPopup() {
  bool any = ListView1->Count() > 0;
  bool commands = any && !searching_ && !fixing_;
  for (ui::MenuItem* item : {N36, N38, MenuItem3, N41}) item->SetEnabled(commands);
  int selected = ListView1->ItemIndex();
  MenuItem10->SetEnabled(selected >= 0);
  N42->Clear();
  N42->SetEnabled(commands && selected >= 0);
  if (!commands || selected < 0) return;
  std::string path = RowPath(selected);
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] != '\\') continue;
    std::string prefix = path.substr(0, i + 1);
    auto* item = new ui::MenuItem(N42, "", prefix);
    item->OnClick = [this, prefix] { RemoveRowsContaining(prefix); };
  }
}

void TRegistryPage::MenuItem6Click() {
  static constexpr int kPercent[] = {20, 15, 20, 15, 15, 15};
  int width = ListView1->ClientWidth();
  for (int column = 0; column < 6; ++column)
    ListView1->SetColumnWidth(column, static_cast<int>(sys::RoundHalfEven(width * kPercent[column] / 100.0)));
}

void TRegistryPage::ListView1InfoTip(int row, std::string& tip) {
  const std::string separator = "\n\r\n\r";
  tip = Message(76) + ": " + ListView1->ItemText(row, kRoot) + ListView1->ItemText(row, kKey) + separator +
        Message(81) + ": " + ListView1->ItemText(row, kValue) + separator + Message(82) + ": " +
        ListView1->ItemText(row, kData) + separator + Message(83) + ": " + ListView1->ItemText(row, kError) +
        separator + Message(84) + ": " + ListView1->ItemText(row, kDecision);
}

void TRegistryPage::ListView1DblClick() {
  int row = ListView1->ItemIndex();
  if (row < 0) return;
  shared::JumpToRegistryKey(ListView1->ItemText(row, kRoot) + ListView1->ItemText(row, kKey),
                            ListView1->ItemText(row, kValue));
}

void TRegistryPage::Button10Click() {
  ui::PageControl* pane = options.PageControl2;
  if (!pane) return;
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
  if (row > 0) {
    list.SetItemIndex(row - 1);
    list.MakeVisible(row - 1);
    if (list.CanFocus()) list.SetFocus();
  }
}

void TRegistryPage::Button28Click() {
  if (ui::ListView* categories = options.ListView4)
    for (int row = 0; row < categories->Count(); ++row) categories->SetChecked(row, row != kDeepWalkCategory);
  // The list is sorted: the built-in rows are known by their texts, not by their places.
  if (ui::ListView* exclusions = options.ListView9)
    for (int row = 0; row < exclusions->Count(); ++row) {
      std::string text = exclusions->ItemText(row);
      bool builtIn = false;
      for (const char* own : kBuiltInRegistryExclusions) builtIn = builtIn || text == own;
      exclusions->SetChecked(row, builtIn);
    }
  if (options.CheckBox2) options.CheckBox2->SetChecked(true);
  if (options.CheckBox1) options.CheckBox1->SetChecked(true);
}

}  // namespace cleanmanager
