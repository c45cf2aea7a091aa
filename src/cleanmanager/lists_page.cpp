/*
 * The page for history lists and installed programs. It builds two panels in the same parent area,
 * a history panel with a main list, a detail list and delete buttons, and a programs panel with
 * its own list and buttons. The chooser's selection drives MRUListViewChange, which shows one
 * panel and fills it. entries_ follows MainListView row for row, while programs_ is reached
 * through each row's item data, because that list sorts itself. Each deletion calls an engine
 * function first, removes only the rows it reports as gone, and names the rest in one warning.
 */
#include "cleanmanager/lists_page.h"

#include <shellapi.h>

#include <algorithm>

#include "shared/file_type_icon.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {

namespace {

// A list of one column without a header.
ui::ListView::Args EntryList(const char* name, ui::Align align) {
  // One 460-pixel column with the header hidden.
  return {.name = name, .align = align, .showColumnHeaders = false, .columns = {{"", 460}}};
}

// True only when the user answers Yes; the dialog carries the application's title.
bool Confirm(const std::string& text) {
  return ui::CurrentDialogs().MessageDialog(text, ui::App().Title(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

ListsPage::ListsPage(ui::Component& window, PageHost& host, ListsPageParts parts)
    : ui::Component(&window, kName), host_(host), parts_(std::move(parts)) {
  ui::Component& form = window;
  LnkImageList = new ui::ImageList(&form, "LnkImageList");
  LnkImageList2 = new ui::ImageList(&form, "LnkImageList2");
  EnableImageList = new ui::ImageList(&form, "EnableImageList");
  // The state images mark rows: index 0 means faulty, 1 means fine. The "delete faulty" buttons
  // select rows by state image 0.
  EnableImageList->AddIcon(LoadIconW(nullptr, IDI_HAND));      // 0: faulty
  EnableImageList->AddIcon(LoadIconW(nullptr, IDI_ASTERISK));  // 1: fine

  mrupanel = ui::Make<ui::Panel>(&form, parts_.panel, {.name = "mrupanel", .align = ui::Align::Client});
  Panel11 =
      ui::Make<ui::Panel>(&form, mrupanel, {.name = "Panel11", .bounds = {0, 0, 0, 37}, .align = ui::Align::Bottom});
  BitBtn8 = ui::Make<ui::Button>(&form, Panel11, {.name = "BitBtn8", .caption = "Удалить", .bounds = {8, 6, 105, 25}});
  BitBtn7 =
      ui::Make<ui::Button>(&form, Panel11, {.name = "BitBtn7", .caption = "Удалить все", .bounds = {119, 6, 105, 25}});
  BitBtn2 = ui::Make<ui::Button>(&form, Panel11,
                                 {.name = "BitBtn2", .caption = "Удалить ошибоч.", .bounds = {230, 6, 125, 25}});
  OpenSaveList = ui::Make<ui::ListView>(&form, mrupanel, EntryList("OpenSaveList", ui::Align::Bottom));
  OpenSaveList->SetHeight(120);
  OpenSaveList->SetSmallImages(LnkImageList2);
  OpenSaveList->SetStateImages(EnableImageList);
  MainListView = ui::Make<ui::ListView>(&form, mrupanel, EntryList("MainListView", ui::Align::Client));
  MainListView->SetMultiSelect(true);
  MainListView->SetSmallImages(LnkImageList);
  MainListView->SetStateImages(EnableImageList);

  // The programs panel is moved into the same parent with client alignment, so both panels share
  // one area and MRUListViewChange shows at most one of them.
  parts_.programsPanel->SetParent(parts_.panel);
  parts_.programsPanel->SetAlign(ui::Align::Client);
  Panel1 = ui::Make<ui::Panel>(&form, parts_.programsPanel,
                               {.name = "Panel1", .bounds = {0, 0, 0, 68}, .align = ui::Align::Bottom});
  BitBtn6 = ui::Make<ui::Button>(&form, Panel1, {.name = "BitBtn6", .caption = "Удалить", .bounds = {8, 6, 100, 25}});
  BitBtn5 =
      ui::Make<ui::Button>(&form, Panel1, {.name = "BitBtn5", .caption = "Запустить", .bounds = {114, 6, 110, 25}});
  BitBtn4 =
      ui::Make<ui::Button>(&form, Panel1, {.name = "BitBtn4", .caption = "Информация", .bounds = {230, 6, 100, 25}});
  BitBtn1 = ui::Make<ui::Button>(
      &form, Panel1, {.name = "BitBtn1", .caption = "Удалить ошибочные инсталяции", .bounds = {8, 37, 220, 25}});
  AddRemoveListView =
      ui::Make<ui::ListView>(&form, parts_.programsPanel, EntryList("AddRemoveListView", ui::Align::Client));
  // The sorted list's row order differs from programs_, which is why each row stores its program's
  // index as item data.
  AddRemoveListView->SetSorted(true);
  AddRemoveListView->SetSmallImages(LnkImageList);
  AddRemoveListView->SetStateImages(EnableImageList);

  // Only a newly selected item refreshes the page; the deselection that goes with it is ignored.
  parts_.chooser->OnSelectItem = [this](int, bool selected) {
    if (selected) MRUListViewChange();
  };
  MainListView->OnSelectItem = [this](int, bool) { MainListViewChange(); };
  BitBtn8->OnClick = [this] { BitBtn8Click(); };
  BitBtn7->OnClick = [this] { BitBtn7Click(); };
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  BitBtn6->OnClick = [this] { BitBtn6Click(); };
  BitBtn5->OnClick = [this] { BitBtn5Click(); };
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  AddRemoveListView->OnDblClick = [this] { BitBtn4Click(); };
  AddRemoveListView->OnKeyDown = [this](WORD& key, ui::ShiftState) { AddRemoveListViewKeyDown(key); };
}

// Each item goes on its own line after message 102, and all of them are shown in a single warning;
// an empty list shows nothing.
void ListsPage::ReportNotDeleted(const std::vector<std::string>& items) const {
  if (items.empty()) return;
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : "\r\n") + (host_.Message(102) + item);
  ui::CurrentDialogs().MessageDialog(text, ui::App().Title(), MB_OK | MB_ICONWARNING);
}

// Filled from HistoryPlaces::System() on the first call and reused afterwards.
const HistoryPlaces& ListsPage::History() {
  if (!historyPlaces) historyPlaces = HistoryPlaces::System();
  return *historyPlaces;
}

const InstalledProgramPlaces& ListsPage::Programs() {
  if (!programPlaces) programPlaces.emplace();
  return *programPlaces;
}

int ListsPage::ChosenList() const { return parts_.chooser->ItemIndex(); }

// Shows the page, chooses list 0 and then refreshes the page for it directly.
void ListsPage::ListCleanExecute() {
  parts_.showPage();
  parts_.chooser->SetItemIndex(0);
  MRUListViewChange();
}

void ListsPage::MRUListViewChange() {
  // While the host is still loading, changes of the chooser are ignored.
  if (host_.Loading()) return;
  ui::HourglassCursor busy;
  int list = ChosenList();
  OpenSaveList->SetVisible(HasDetailList(list));
  BitBtn2->SetVisible(HasFaultyEntries(list));
  if (list == kInstalledProgramsList) {
    mrupanel->SetVisible(false);
    parts_.programsPanel->SetVisible(true);
    FillInstalledPrograms();
  } else if (list > 0 && list < kHistoryListCount) {
    mrupanel->SetVisible(true);
    parts_.programsPanel->SetVisible(false);
    // entries_ is replaced as a whole, and ShowRows adds the rows in the same order, so a row
    // index is also an index into entries_.
    entries_ = LoadHistoryList(list, History());
    ShowRows(*MainListView, *LnkImageList, entries_);
    // The detail list is emptied because no main row is selected yet.
    OpenSaveList->Clear();
  } else {
    mrupanel->SetVisible(false);
    parts_.programsPanel->SetVisible(false);
  }
  // Lets the panel changes paint while the hourglass is still showing.
  ui::App().ProcessMessages();
}

// The list and its images are cleared together so icon indexes start from zero again; a row
// without an icon file gets image -1.
void ListsPage::ShowRows(ui::ListView& list, ui::ImageList& images, const std::vector<HistoryRow>& rows) {
  list.Clear();
  images.Clear();
  for (const HistoryRow& row : rows) {
    int image = row.iconFile.empty() ? -1 : shared::AddFileTypeIcon(images, row.iconFile);
    int index = list.AddItem(row.caption, row.subItems, image);
    list.SetItemStateImage(index, row.state);
  }
}

void ListsPage::MainListViewChange() {
  int list = ChosenList();
  if (!HasDetailList(list)) return;
  int row = MainListView->ItemIndex();
  std::vector<HistoryRow> values;
  // The detail list follows the focused row; with no row focused it is shown empty.
  if (row >= 0) values = LoadDetailList(list, RowsOf({row})[0], History());
  ShowRows(*OpenSaveList, *LnkImageList2, values);
}

std::vector<HistoryRow> ListsPage::RowsOf(const std::vector<int>& rows) const {
  std::vector<HistoryRow> taken;
  for (int row : rows)
    if (row >= 0 && static_cast<size_t>(row) < entries_.size()) taken.push_back(entries_[row]);
  return taken;
}

// deleted holds positions in taken, not row numbers. With taken {2, 5, 7} and deleted {0, 2},
// stayed gets row 5's caption, then rows 7 and 2 are deleted. The reverse walk assumes both
// vectors are ascending.
void ListsPage::RemoveDeleted(const std::vector<int>& taken, const std::vector<size_t>& deleted) {
  std::vector<std::string> stayed;
  for (size_t i = 0; i < taken.size(); ++i)
    if (std::find(deleted.begin(), deleted.end(), i) == deleted.end())
      stayed.push_back(MainListView->ItemText(taken[i], 0));
  // From the last row up, so the indexes of the rows still to go stay.
  for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
    MainListView->DeleteItem(taken[*it]);
    entries_.erase(entries_.begin() + taken[*it]);
  }
  ReportNotDeleted(stayed);
}

void ListsPage::BitBtn8Click() {
  int list = ChosenList();
  std::vector<int> selected = MainListView->SelectedRows();
  if (selected.empty() || list <= 0 || !Confirm(host_.Message(30))) return;
  // Sorted so that RemoveDeleted deletes from the highest row down.
  std::sort(selected.begin(), selected.end());
  std::vector<std::string> failedFiles;
  // Files that could not be removed arrive through the callback and are reported after the rows
  // that stayed.
  std::vector<size_t> deleted = DeleteHistoryRows(list, RowsOf(selected), History(),
                                                  [&](const std::string& path) { failedFiles.push_back(path); });
  RemoveDeleted(selected, deleted);
  ReportNotDeleted(failedFiles);
}

void ListsPage::BitBtn7Click() {
  int list = ChosenList();
  if (list < 0) return;
  ui::HourglassCursor busy;
  std::string caption = parts_.chooser->ItemText(list, 0);
  if (Confirm(host_.Message(31) + " \n\r" + caption + " ?")) {
    // The indexes 0 .. Count-1, that is, every row of the main list.
    std::vector<int> all(MainListView->Count());
    for (int i = 0; i < MainListView->Count(); ++i) all[i] = i;
    std::vector<std::string> failedFiles;
    // The installed programs list counts as cleared without calling ClearHistoryList.
    bool cleared =
        list == kInstalledProgramsList ||
        ClearHistoryList(list, RowsOf(all), History(), [&](const std::string& path) { failedFiles.push_back(path); });
    // A failure that names no file is reported under the list's caption.
    if (!cleared && failedFiles.empty()) failedFiles.push_back(caption);
    ReportNotDeleted(failedFiles);
  }
  // The list is reloaded from its source whether or not the user confirmed.
  MRUListViewChange();
}

void ListsPage::BitBtn2Click() {
  int list = ChosenList();
  if (!HasFaultyEntries(list)) return;
  std::string caption = parts_.chooser->ItemText(list, 0);
  if (!Confirm(host_.Message(97) + " " + caption + "?")) return;
  std::vector<int> faulty;
  for (int i = 0; i < MainListView->Count(); ++i)
    if (MainListView->ItemStateImage(i) == 0) faulty.push_back(i);
  RemoveDeleted(faulty, RemoveWrongRows(list, RowsOf(faulty), History()));
}

void ListsPage::FillInstalledPrograms() {
  AddRemoveListView->Clear();
  LnkImageList->Clear();
  programs_ = ReadInstalledPrograms(Programs(), History().systemFolders);
  for (size_t i = 0; i < programs_.size(); ++i) {
    const InstalledProgram& program = programs_[i];
    int image = -1;
    // A positive icon index is extracted from the file as a small icon, copied into the image list
    // and then destroyed. When extraction fails, a blank image is added so the row still has a
    // picture. Otherwise the icon of the file's type is used.
    if (program.icon.index > 0) {
      HICON small = nullptr;
      if (ExtractIconExW(sys::Widen(program.icon.file).c_str(), program.icon.index, nullptr, &small, 1) > 0 && small) {
        image = LnkImageList->AddIcon(small);
        DestroyIcon(small);
      }
      if (image < 0) image = LnkImageList->AddBlank();
    } else {
      image = shared::AddFileTypeIcon(*LnkImageList, program.icon.file);
    }
    int row = AddRemoveListView->AddItem(program.caption, {program.subKey, program.commandFile}, image);
    AddRemoveListView->SetItemStateImage(row, program.fine ? 1 : 0);
    // The index into programs_ survives the list's sorting; ProgramAt reads it back.
    AddRemoveListView->SetItemData(row, static_cast<intptr_t>(i));
  }
  bool any = AddRemoveListView->Count() > 0;
  // With no programs, the list and its three action buttons are disabled.
  for (ui::Control* control : std::initializer_list<ui::Control*>{AddRemoveListView, BitBtn4, BitBtn5, BitBtn6})
    control->SetEnabled(any);
  if (any) AddRemoveListView->SetItemIndex(0);
}

// Both the row and its stored index are range-checked, so a row of -1 (nothing selected) gives
// nullptr.
const InstalledProgram* ListsPage::ProgramAt(int row) const {
  if (row < 0 || row >= AddRemoveListView->Count()) return nullptr;
  intptr_t index = AddRemoveListView->ItemData(row);
  return index >= 0 && static_cast<size_t>(index) < programs_.size() ? &programs_[index] : nullptr;
}

void ListsPage::BitBtn5Click() {
  if (const InstalledProgram* program = ProgramAt(AddRemoveListView->ItemIndex()))
    RunUninstaller(Programs(), program->subKey, sys::CurrentLauncher());
}

void ListsPage::BitBtn6Click() {
  int row = AddRemoveListView->ItemIndex();
  const InstalledProgram* program = ProgramAt(row);
  if (!program) return;
  std::string caption = AddRemoveListView->ItemText(row, 0);
  if (!Confirm(host_.Message(29) + "\n\r" + caption)) return;
  // The row is removed only when the registry entry was deleted; otherwise its caption is
  // reported.
  if (DeleteInstalledProgram(Programs(), program->subKey))
    AddRemoveListView->DeleteItem(row);
  else
    ReportNotDeleted({caption});
}

void ListsPage::BitBtn4Click() {
  const InstalledProgram* program = ProgramAt(AddRemoveListView->ItemIndex());
  if (!program) return;
  Tuninstform& dialog = *parts_.details;
  UninstallDetails d = ReadUninstallDetails(Programs(), program->subKey);
  // Pairs of dialog edit number and field, e.g. Edits[1] receives the publisher and Edits[2] the
  // key.
  const std::pair<int, const std::string*> fields[] = {
      {2, &d.key},       {3, &d.name},       {4, &d.version},         {5, &d.helpLink},
      {1, &d.publisher}, {6, &d.command},    {7, &d.aboutUrl},        {8, &d.updateUrl},
      {9, &d.contact},   {10, &d.telephone}, {11, &d.installLocation}};
  for (const auto& [number, text] : fields) dialog.Edits[number]->SetCaption(*text);
  ui::CurrentDialogs().ShowModal(dialog);
}

void ListsPage::BitBtn1Click() {
  if (!Confirm(host_.Message(96))) return;
  // Copies of the faulty programs together with their row numbers, gathered in ascending order.
  std::vector<InstalledProgram> snapshot;
  std::vector<int> rows;
  for (int i = 0; i < AddRemoveListView->Count(); ++i) {
    const InstalledProgram* program = ProgramAt(i);
    if (!program || AddRemoveListView->ItemStateImage(i) != 0) continue;
    snapshot.push_back(*program);
    rows.push_back(i);
  }
  std::vector<std::string> deleted = DeleteBrokenPrograms(Programs(), snapshot);
  std::vector<std::string> stayed;
  // Walks from the last snapshot entry back, so deleting a row keeps the indexes of earlier rows
  // valid. Captions are inserted at the front so the report lists them in row order.
  for (size_t i = snapshot.size(); i-- > 0;) {
    if (std::find(deleted.begin(), deleted.end(), snapshot[i].subKey) != deleted.end())
      AddRemoveListView->DeleteItem(rows[i]);
    else
      stayed.insert(stayed.begin(), snapshot[i].caption);
  }
  ReportNotDeleted(stayed);
}

// Enter runs the uninstaller, Delete or F8 deletes the entry, and F3 shows its details.
void ListsPage::AddRemoveListViewKeyDown(WORD key) {
  if (key == VK_RETURN) BitBtn5Click();
  if (key == VK_DELETE || key == VK_F8) BitBtn6Click();
  if (key == VK_F3) BitBtn4Click();
}

}  // namespace cleanmanager
