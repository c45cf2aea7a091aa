// The disk page's options panel, lists and menus.
#include <algorithm>

#include "cleanmanager/disk_page.h"
#include "cleanmanager/engine/builtin_rows.h"
#include "cleanmanager/engine/disk_scan.h"
#include "cleanmanager/list_rows.h"
#include "cleanmanager/option_lists.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

// A column's share of the list's client width, rounded.
int Share(const ui::ListView& list, double share) {
  // For example, a client width of 400 and a share of 0.47 give 188.
  return static_cast<int>(sys::RoundHalfEven(list.ClientWidth() * share));
}

}  // namespace

// The options panel, hidden until its button shows it: drives, what to search, exceptions, delete mode.
void TDiskPage::BuildOptions(ui::Component* owner) {
  DiskOptionControls& o = options;
  // Client-aligned but hidden. Button4Click shows it in place of the result list.
  o.PageControl1 = ui::Make<ui::PageControl>(owner, FilesPanel, {.name = "PageControl1", .align = ui::Align::Client});
  o.PageControl1->SetVisible(false);
  for (auto [tab, name, caption] : {std::tuple{&o.TabSheet1, "TabSheet1", "Где искать"},
                                    {&o.TabSheet2, "TabSheet2", "Что искать"},
                                    {&o.TabSheet3, "TabSheet3", "Исключения"},
                                    {&o.TabSheet5, "TabSheet5", "Дополнительно"}})
    *tab = ui::Make<ui::TabSheet>(owner, o.PageControl1, {.name = name, .caption = caption});

  o.Label9 = ui::Make<ui::Label>(
      owner, o.TabSheet1, {.name = "Label9", .caption = "Выберите диски для поиска:", .bounds = {8, 6, 440, 15}});

  // Enables or disables the mask list and its four buttons through CheckBox8Click.
  o.CheckBox8 = ui::Make<ui::CheckBox>(
      owner, o.TabSheet2,
      {.name = "CheckBox8", .caption = "Искать файлы по маске", .bounds = {8, 6, 440, 17}, .checked = true});
  o.ListView7 = ui::Make<ui::ListView>(
      owner, o.TabSheet2,
      {.name = "ListView7", .bounds = {8, 28, 440, 170}, .columns = {{"Mask", 120}, {"Description", 300}}});
  // CheckBox9 can be used only while this box is checked (CheckBox6Click).
  o.CheckBox6 = ui::Make<ui::CheckBox>(owner, o.TabSheet2,
                                       {.name = "CheckBox6",
                                        .caption = "Искать ярлыки на не существующие файлы",
                                        .bounds = {8, 206, 440, 17},
                                        .checked = true});
  o.CheckBox7 = ui::Make<ui::CheckBox>(
      owner, o.TabSheet2, {.name = "CheckBox7", .caption = "Искать файлы нулевой длины", .bounds = {8, 230, 440, 17}});
  o.CheckBox9 = ui::Make<ui::CheckBox>(owner, o.TabSheet2,
                                       {.name = "CheckBox9",
                                        .caption = "Проверять ярлыки только в пользовательских папках",
                                        .bounds = {8, 254, 440, 17},
                                        .checked = true});

  o.CheckBox15 = ui::Make<ui::CheckBox>(
      owner, o.TabSheet3,
      {.name = "CheckBox15", .caption = "Пропускать системные файлы и только для чтения", .bounds = {8, 6, 440, 17}});
  o.Label14 = ui::Make<ui::Label>(owner, o.TabSheet3,
                                  {.name = "Label14", .caption = "Не проверять папки:", .bounds = {8, 30, 440, 15}});
  o.ListView5 = ui::Make<ui::ListView>(
      owner, o.TabSheet3,
      {.name = "ListView5", .bounds = {8, 48, 440, 100}, .columns = {{"Путь", 200}, {"Описание", 220}}});
  o.Label18 = ui::Make<ui::Label>(owner, o.TabSheet3,
                                  {.name = "Label18", .caption = "Не проверять файлы:", .bounds = {8, 154, 440, 15}});
  o.ListView6 = ui::Make<ui::ListView>(
      owner, o.TabSheet3,
      {.name = "ListView6", .bounds = {8, 172, 440, 100}, .columns = {{"Файл", 200}, {"Описание", 220}}});
  // Each of the three option lists gets checkboxes and its built-in rows. ShowSettings later shows
  // the settings' rows in them.
  for (auto [list, rows] : {std::pair{o.ListView7, FileMaskRows()},
                            {o.ListView5, FolderExceptionRows()},
                            {o.ListView6, FileExceptionRows()}}) {
    list->SetCheckBoxes(true);
    AddBuiltInRows(*list, rows);
  }

  // Stacks the three modes 24 pixels apart, at tops 8, 32 and 56.
  int top = 8;
  for (auto [button, name, caption] : {std::tuple{&o.RadioButton1, "RadioButton1", "Удалять в корзину"},
                                       {&o.RadioButton2, "RadioButton2", "Удалять совсем"},
                                       {&o.RadioButton3, "RadioButton3", "Переместить в папку"}}) {
    *button =
        ui::Make<ui::RadioButton>(owner, o.TabSheet5, {.name = name, .caption = caption, .bounds = {8, top, 300, 17}});
    top += 24;
  }
  // Designed default: RadioButton2, which WireOptions maps to deleteType 1. The move folder stays
  // disabled until the move mode is chosen.
  o.RadioButton2->SetChecked(true);
  o.Edit5 = ui::Make<ui::Edit>(owner, o.TabSheet5, {.name = "Edit5", .bounds = {28, 80, 360, 21}});
  o.Edit5->SetEnabled(false);
  o.CheckBox10 = ui::Make<ui::CheckBox>(owner, o.TabSheet5,
                                        {.name = "CheckBox10",
                                         .caption = "Выводить подтверждение перед очисткой",
                                         .bounds = {8, 112, 440, 17},
                                         .checked = true});
  o.PageControl1->SetActivePage(o.TabSheet1);
}

// The drive list and the buttons beside the lists.
void TDiskPage::BuildOptionCommands(ui::Component* owner) {
  // Each row also carries a sixth text, the drive's used KB, beyond the five headed columns.
  // Button5Click reads it for the search's total.
  ListView3 = ui::Make<ui::ListView>(
      owner, options.TabSheet1,
      {.name = "ListView3",
       .bounds = {8, 24, 440, 150},
       .columns = {{"Диск", 50}, {"Тип диска", 90}, {"Метка", 110}, {"Размер", 90}, {"Свободно", 90}}});
  ListView3->SetCheckBoxes(true);
  // The exception buttons start at their list's top and step down by 28 pixels.
  int folders = options.ListView5->Top(), files = options.ListView6->Top();
  const struct {
    ui::Button** button;
    ui::TabSheet* tab;
    const char* name;
    const char* caption;
    int top;
  } buttons[] = {{&Button26, options.TabSheet1, "Button26", "Отметить все", 24},
                 {&Button12, options.TabSheet1, "Button12", "Убрать отметку со всех", 52},
                 {&Button22, options.TabSheet2, "Button22", "Добавить", 28},
                 {&Button23, options.TabSheet2, "Button23", "Удалить", 56},
                 {&Button24, options.TabSheet2, "Button24", "Изменить", 84},
                 {&Button25, options.TabSheet2, "Button25", "По умолчанию", 112},
                 {&Button15, options.TabSheet3, "Button15", "Добавить", folders},
                 {&Button16, options.TabSheet3, "Button16", "Удалить", folders + 28},
                 {&Button17, options.TabSheet3, "Button17", "Изменить", folders + 56},
                 {&Button19, options.TabSheet3, "Button19", "Добавить", files},
                 {&Button20, options.TabSheet3, "Button20", "Удалить", files + 28},
                 {&Button21, options.TabSheet3, "Button21", "Изменить", files + 56}};
  for (const auto& b : buttons)
    *b.button =
        ui::Make<ui::Button>(owner, b.tab, {.name = b.name, .caption = b.caption, .bounds = {456, b.top, 140, 23}});
  // Button6 sits 4 pixels right of Edit5, at its top and with its height.
  ui::Edit& target = *options.Edit5;
  Button6 = ui::Make<ui::Button>(owner, options.TabSheet5,
                                 {.name = "Button6",
                                  .caption = "..",
                                  .bounds = {target.Left() + target.Width() + 4, target.Top(), 24, target.Height()}});
}

void TDiskPage::BuildMenus(ui::Component* owner) {
  FilesPopupMenu = new ui::PopupMenu(owner, "FilesPopupMenu");
  // N3 has no click of its own: AddFindings fills it with one item per kind.
  FilesPopupMenu->Items().Add({
      {.name = "N30",
       .caption = "Отметить",
       .item = &N30,
       .items = {{.name = "N1",
                  .caption = "Все",
                  .shortCut = "Ctrl+A",
                  .item = &N1,
                  .onClick = [this] { CheckAllRows(*ListView2, true); }},
                 {.name = "N29",
                  .caption = "Выделенные",
                  .item = &N29,
                  .onClick = [this] { CheckSelectedRows(*ListView2, true); }},
                 {.name = "N3", .caption = "Только...", .item = &N3}}},
      {.name = "N31",
       .caption = "Убрать отметку",
       .item = &N31,
       .items = {{.name = "N2", .caption = "Все", .item = &N2, .onClick = [this] { UncheckAllRows(*ListView2, true); }},
                 {.name = "N28",
                  .caption = "Выделенные",
                  .item = &N28,
                  .onClick = [this] { CheckSelectedRows(*ListView2, false); }}}},
      {.name = "N5",
       .caption = "Инвертировать отметку",
       .item = &N5,
       .onClick = [this] { InvertRows(*ListView2, true); }},
      {.name = "N26",
       .caption = "Удалить из списка",
       .item = &N26,
       .items = {{.name = "N32", .caption = "Все", .item = &N32, .onClick = [this] { ListView2->Clear(); }},
                 {.name = "N33",
                  .caption = "Неотмеченные",
                  .item = &N33,
                  .onClick = [this] { DeleteRowsByChecked(*ListView2, false); }},
                 {.name = "N46",
                  .caption = "Выделенные",
                  .item = &N46,
                  .onClick = [this] { DeleteRowsBySelection(*ListView2, true); }}}},
      {.name = "N14",
       .caption = "Автоматически выровнять колонки",
       .shortCut = "Ctrl+R",
       .item = &N14,
       .onClick = [this] { N14Click(); }},
      {.name = "N59", .caption = "Сохранить список в файл...", .item = &N59, .onClick = [this] { N59Click(); }},
      {.name = "N4",
       .caption = "Файл",
       .item = &N4,
       .items = {{.name = "N10",
                  .caption = "Запустить файл",
                  .shortCut = "F9",
                  .item = &N10,
                  .onClick =
                      [this] {
                        std::string path = SelectedPath();
                        // Opens the file with its default verb.
                        if (!path.empty()) sys::CurrentLauncher().ShellExecute("open", path, "", "", SW_SHOWDEFAULT);
                      }},
                 {.name = "N11",
                  .caption = "Открыть файл в блокноте",
                  .shortCut = "F4",
                  .item = &N11,
                  .onClick =
                      [this] {
                        std::string path = SelectedPath();
                        // Runs notepad with the selected path as its command-line argument.
                        if (!path.empty()) sys::CurrentLauncher().Start("notepad.exe " + path, SW_SHOWNORMAL);
                      }},
                 {.name = "N12",
                  .caption = "Перейти к папке с файлом",
                  .shortCut = "F3",
                  .item = &N12,
                  .onClick =
                      [this] {
                        std::string path = SelectedPath();
                        if (!path.empty())
                          sys::CurrentLauncher().Start("explorer.exe /n,/e," + sys::ExtractFilePath(path),
                                                       SW_SHOWNORMAL);
                      }},
                 {.name = "N9",
                  .caption = "Свойства файла",
                  .shortCut = "Alt+Enter",
                  .item = &N9,
                  .onClick = [this] { ShowSelectedFileProperties(); }}}},
      {.name = "N35",
       .caption = "Исключения",
       .item = &N35,
       .items = {{.name = "N23",
                  .caption = "Добавить в исключения файл...",
                  .shortCut = "Ins",
                  .item = &N23,
                  .onClick = [this] { N23Click(); }},
                 {.name = "N27",
                  .caption = "Добавить в исключения папку...",
                  .shortCut = "Ctrl+Ins",
                  .item = &N27,
                  .onClick = [this] { N27Click(); }}}},
  });
  ListView2->SetPopupMenu(FilesPopupMenu);
  // The popup enables its items each time it opens.
  FilesPopupMenu->OnPopup = [this] { FilesPopupMenuPopup(); };

  PopupMenu2 = new ui::PopupMenu(owner, "PopupMenu2");
  // The masks' checks, changed and stored into the settings.
  auto masks = [this](void (*change)(ui::ListView&, bool)) {
    return [this, change] {
      change(*options.ListView7, true);
      StoreRows(*options.ListView7);
    };
  };
  PopupMenu2->Items().Add(
      {{.name = "N6", .caption = "Отметить все", .shortCut = "Ctrl+A", .item = &N6, .onClick = masks(CheckAllRows)},
       {.name = "N7", .caption = "Убрать отметку со всех", .item = &N7, .onClick = masks(UncheckAllRows)},
       {.name = "N8", .caption = "Инверсия", .item = &N8, .onClick = masks(InvertRows)}});
  options.ListView7->SetPopupMenu(PopupMenu2);

  // Shared by the drive menu and double-click. The selected drive's letter becomes its root, such
  // as "C:\"; without a selection nothing happens.
  auto driveProperties = [this] {
    int row = ListView3->ItemIndex();
    if (row >= 0) ShowShellProperties(ListView3->ItemText(row) + ":\\");
  };
  PopupMenu3 = new ui::PopupMenu(owner, "PopupMenu3");
  PopupMenu3->Items().Add({{.name = "N15", .caption = "Свойства диска...", .item = &N15, .onClick = driveProperties}});
  ListView3->SetPopupMenu(PopupMenu3);
  // Drive properties are offered only when a drive is selected.
  PopupMenu3->OnPopup = [this] { N15->SetEnabled(ListView3->ItemIndex() >= 0); };
  ListView3->OnDblClick = driveProperties;
}

void TDiskPage::WireOptions() {
  Button26->OnClick = [this] { CheckAllRows(*ListView3, true); };
  Button12->OnClick = [this] { UncheckAllRows(*ListView3, true); };
  // Each handler stores its change into the settings at once.
  for (auto [button, deleteType] :
       {std::pair{options.RadioButton1, 0}, {options.RadioButton2, 1}, {options.RadioButton3, 2}})
    button->OnClick = [this, deleteType] {
      settings_.deleteType = deleteType;
      options.Edit5->SetEnabled(deleteType == 2);
      Button6->SetEnabled(deleteType == 2);
    };
  // The move folder is stored on every edit, not only when the folder is chosen through Button6.
  options.Edit5->OnChange = [this] { settings_.movePath = options.Edit5->Text(); };
  Button6->OnClick = [this] {
    std::string folder = ui::CurrentDialogs().BrowseForFolder(host_.Message(45), 0x14, 0);
    // An empty result means the browse was cancelled, and the stored path is kept.
    if (folder.empty()) return;
    options.Edit5->SetText(folder);
    settings_.movePath = folder;
  };
  // Stores the option, then updates the controls that depend on it.
  options.CheckBox6->OnClick = [this] {
    settings_.deadShortcuts = options.CheckBox6->Checked();
    CheckBox6Click();
  };
  options.CheckBox8->OnClick = [this] {
    settings_.scanByMask = options.CheckBox8->Checked();
    CheckBox8Click();
  };
  // Each box writes its own settings field through the member pointer captured for it.
  for (auto [box, option] : {std::pair{options.CheckBox9, &DiskOptions::shortcutsOnlyInProfiles},
                             {options.CheckBox7, &DiskOptions::zeroLength},
                             {options.CheckBox15, &DiskOptions::skipReadOnlySystem},
                             {options.CheckBox10, &DiskOptions::confirmRemoval}})
    box->OnClick = [this, box, option] { settings_.*option = box->Checked(); };
  for (ui::ListView* list : {options.ListView7, options.ListView5, options.ListView6})
    list->OnItemChecked = [this, list](int) { StoreRows(*list); };
  // Mask columns are fitted each time the "what to search" tab becomes active, at 20% and 79% of
  // its width.
  options.PageControl1->OnChange = [this] {
    if (options.PageControl1->ActivePage() != options.TabSheet2) return;
    options.ListView7->SetColumnWidth(0, Share(*options.ListView7, 0.20));
    options.ListView7->SetColumnWidth(1, Share(*options.ListView7, 0.79));
  };
  for (ui::ListView* list : {options.ListView5, options.ListView6})
    list->OnResize = [list] {
      list->SetColumnWidth(0, Share(*list, 0.47));
      list->SetColumnWidth(1, Share(*list, 0.48));
    };

  // Open with 0 adds a new entry with empty fields; EditSelected opens with 1 and the row's texts.
  // The numbers 39 and 80 are the messages shown when no row is selected.
  Button22->OnClick = [this] { maskDialog_.Open(0, "", ""); };
  Button24->OnClick = [this] { EditSelected(*options.ListView7, maskDialog_, 39); };
  // Double-clicking a row does the same as its list's edit button.
  options.ListView7->OnDblClick = Button24->OnClick;
  Button23->OnClick = [this] { DeleteSelected(*options.ListView7); };
  Button25->OnClick = [this] { Button25Click(); };
  Button15->OnClick = [this] { folderDialog_.Open(0, "", ""); };
  Button17->OnClick = [this] { EditSelected(*options.ListView5, folderDialog_, 80); };
  options.ListView5->OnDblClick = Button17->OnClick;
  Button16->OnClick = [this] { DeleteSelected(*options.ListView5); };
  Button19->OnClick = [this] { fileDialog_.Open(0, "", ""); };
  Button21->OnClick = [this] { EditSelected(*options.ListView6, fileDialog_, 80); };
  options.ListView6->OnDblClick = Button21->OnClick;
  Button20->OnClick = [this] { DeleteSelected(*options.ListView6); };
}

void TDiskPage::EditSelected(ui::ListView& list, EntryDialog& dialog, int message) {
  int row = list.ItemIndex();
  if (row < 0) {
    ui::CurrentDialogs().MessageDialog(host_.Message(message), "", MB_OK);
    return;
  }
  dialog.Open(1, list.ItemText(row, 0), list.ItemText(row, 1));
}

void TDiskPage::StoreRows(const ui::ListView& list) {
  const DiskOptionControls& o = options;
  // Picks the settings list by the list's identity, with any list other than the first two
  // counting as file exceptions. The stored rows are replaced whole.
  OptionRows& rows = &list == o.ListView7   ? settings_.masks
                     : &list == o.ListView5 ? settings_.folderExceptions
                                            : settings_.fileExceptions;
  rows = OptionRowsOf(list);
}

void TDiskPage::DeleteSelected(ui::ListView& list) {
  int row = list.ItemIndex();
  if (row < 0) return;
  list.DeleteItem(row);
  StoreRows(list);
  // Selection moves to the previous row. Deleting the first row leaves no row selected.
  if (row > 0) {
    list.SetItemIndex(row - 1);
    list.MakeVisible(row - 1);
    if (list.CanFocus()) list.SetFocus();
  }
}

void TDiskPage::CheckBox6Click() { options.CheckBox9->SetEnabled(options.CheckBox6->Checked()); }

void TDiskPage::CheckBox8Click() {
  bool on = options.CheckBox8->Checked();
  options.ListView7->SetEnabled(on);
  for (ui::Button* button : {Button22, Button23, Button24, Button25}) button->SetEnabled(on);
}

void TDiskPage::Button25Click() {
  // Restores the defaults. Rows at index 64 or later and the three named masks are unchecked, and
  // every other mask is checked. Dead-shortcut search is on and zero-length search is off.
  options.CheckBox8->SetChecked(true);
  for (int i = 0; i < options.ListView7->Count(); ++i) {
    std::string mask = options.ListView7->ItemText(i);
    bool off = i >= 64 || mask == "*.log" || mask == "*log.txt" || mask == "*.1st";
    options.ListView7->SetChecked(i, !off);
  }
  options.CheckBox6->SetChecked(true);
  options.CheckBox7->SetChecked(false);
  // The settings are written here as well as the boxes, then the rows are stored and the dependent
  // controls refreshed.
  settings_.scanByMask = settings_.deadShortcuts = true;
  settings_.zeroLength = false;
  StoreRows(*options.ListView7);
  CheckBox6Click();
  CheckBox8Click();
}

void TDiskPage::PrepareDiskPage() {
  FillDriveList();
  N14Click();
  // Runs the checked mode's handler, so deleteType and the move folder's enabled state match the
  // button shown.
  if (options.RadioButton1->Checked())
    options.RadioButton1->OnClick();
  else if (options.RadioButton2->Checked())
    options.RadioButton2->OnClick();
  else if (options.RadioButton3->Checked())
    options.RadioButton3->OnClick();
}

void TDiskPage::FillDriveList() {
  ui::UpdateScope update(*ListView3);
  ListView3->Clear();
  // Truncates to whole megabytes: 500107862016 bytes gives 476940.
  auto megabytes = [this](uint64_t bytes) {
    std::string text = std::to_string(bytes / 1048576);
    text += ' ';
    text += host_.Message(33);
    return text;
  };
  // Every fixed drive gets a checked row, so a new search covers all drives unless the user
  // unchecks some.
  for (const FixedDrive& drive : QueryFixedDrives()) {
    int row =
        ListView3->AddItem(std::string(1, drive.letter), {host_.Message(103), drive.label, megabytes(drive.totalBytes),
                                                          megabytes(drive.freeBytes), std::to_string(drive.UsedKB())});
    ListView3->SetChecked(row, true);
  }
}

void TDiskPage::ShowSettings() {
  const DiskOptions& s = settings_;
  // Refills the drive list, which checks every drive again.
  FillDriveList();
  DiskOptionControls& o = options;
  o.CheckBox8->SetChecked(s.scanByMask);
  o.CheckBox6->SetChecked(s.deadShortcuts);
  o.CheckBox9->SetChecked(s.shortcutsOnlyInProfiles);
  o.CheckBox7->SetChecked(s.zeroLength);
  ShowOptionRows(*o.ListView7, s.masks);
  o.CheckBox15->SetChecked(s.skipReadOnlySystem);
  ShowOptionRows(*o.ListView5, s.folderExceptions);
  ShowOptionRows(*o.ListView6, s.fileExceptions);
  // A number beyond the three modes shows as the move, and is kept as the mode shown.
  if (s.deleteType != 0 && s.deleteType != 1) settings_.deleteType = 2;
  ui::RadioButton* chosen = s.deleteType == 0 ? o.RadioButton1 : s.deleteType == 1 ? o.RadioButton2 : o.RadioButton3;
  chosen->SetChecked(true);
  o.Edit5->SetEnabled(chosen == o.RadioButton3);
  o.Edit5->SetText(s.movePath);
  o.CheckBox10->SetChecked(s.confirmRemoval);
  // The dependent controls follow the boxes just set.
  CheckBox6Click();
  CheckBox8Click();
}

void TDiskPage::Button4Click() {
  // Toggles the panel. When shown, it takes the client area and the result list is hidden. When
  // hidden, it is first docked at the bottom with height 160 and then made invisible.
  bool show = !options.PageControl1->Visible();
  if (show) {
    options.PageControl1->SetAlign(ui::Align::Client);
  } else {
    options.PageControl1->SetAlign(ui::Align::Bottom);
    options.PageControl1->SetHeight(160);
  }
  options.PageControl1->SetVisible(show);
  ListView2->SetVisible(!show);
}

void TDiskPage::N3ItemClick(const std::string& kind) {
  // Checks the rows whose kind column equals the clicked kind and unchecks every other row.
  for (int i = 0; i < ListView2->Count(); ++i) ListView2->SetChecked(i, ListView2->ItemText(i, 1) == kind);
}

void TDiskPage::FilesPopupMenuPopup() {
  bool rows = ListView2->Count() > 0;
  // Commands that change checks or rows need rows, a stopped search and no removal running. File
  // commands need a selected row.
  bool idle = host_.Flags().driveScanStopped && !removal_.Running();
  for (ui::MenuItem* item : {N30, N31, N5, N26}) item->SetEnabled(rows && idle);
  bool selected = ListView2->ItemIndex() >= 0;
  N4->SetEnabled(selected);
  N35->SetEnabled(selected);
}

std::string TDiskPage::SelectedPath() const {
  int row = ListView2->ItemIndex();
  // The focused row's first column holds the full path.
  return row < 0 ? std::string() : ListView2->ItemText(row);
}

void TDiskPage::ShowSelectedFileProperties() {
  std::string path = SelectedPath();
  if (!path.empty()) ShowShellProperties(path);
}

// Opens the options panel on the exceptions tab, scrolls to the end of the file list and starts a
// new entry with the file's name.
void TDiskPage::N23Click() {
  std::string path = SelectedPath();
  if (path.empty()) return;
  if (!options.PageControl1->Visible()) Button4Click();
  options.PageControl1->SetActivePage(options.TabSheet3);
  options.ListView6->MakeVisible(std::max(0, options.ListView6->Count() - 1));
  fileDialog_.Open(0, sys::ExtractFileName(path), "");
}

void TDiskPage::N27Click() {
  std::string path = SelectedPath();
  if (path.empty()) return;
  if (!options.PageControl1->Visible()) Button4Click();
  options.PageControl1->SetActivePage(options.TabSheet3);
  options.ListView5->MakeVisible(std::max(0, options.ListView5->Count() - 1));
  // Same as N23Click, for the folder list, with the file's folder as the entry.
  folderDialog_.Open(0, sys::ExtractFilePath(path), "");
}

void TDiskPage::N59Click() {
  ui::FileDialogOptions choice;
  choice.filter = host_.Message(104);
  choice.defaultExt = "txt";
  // Nothing is saved if the dialog is cancelled.
  if (!ui::CurrentDialogs().SaveFile(choice)) return;
  host_.SaveListToText(*ListView2, choice.fileName);
}

void TDiskPage::ListView2ColumnClick(int column) {
  // Sorting is blocked during a removal, because ApplyRemovalResults relies on rows keeping their
  // snapshot positions.
  if (removal_.Running()) return;
  auto text = [this, column](int row) { return ListView2->ItemText(row, column); };
  if (column == 2) {
    // The size column sorts as numbers, with non-numeric text counted as 0; other columns compare
    // their text directly.
    ListView2->Sort([&](int a, int b) { return sys::StrToInt64Def(text(a), 0) < sys::StrToInt64Def(text(b), 0); });
  } else {
    ListView2->Sort([&](int a, int b) { return text(a) < text(b); });
  }
  // Every click sorts ascending: the header's arrow says so on the clicked column.
  ListView2->SetSortOrder({column, true});
}

void TDiskPage::ListView2InfoTip(int row, std::string& tip) {
  // Builds the tip from the path, the target of a ".lnk" shortcut, the kind and the size, plus the
  // reason if the file's removal failed.
  const std::string separator = "\n\r\n\r";
  std::string path = ListView2->ItemText(row);
  tip = host_.Message(42) + ": " + path;
  if (LowerExtension(path) == ".lnk") tip += separator + host_.Message(40) + ": " + shared::ResolveShortcut(path);
  tip += separator + host_.Message(41) + ": " + ListView2->ItemText(row, 1);
  tip += separator + host_.Message(43) + ": " + ListView2->ItemText(row, 2) + " " + host_.Message(44);
  auto failure = failures_.find(ListView2->ItemData(row));
  if (failure != failures_.end())
    tip += separator + host_.Message(121) + ": " + host_.Message(OutcomeMessage(failure->second));
}

}  // namespace cleanmanager
