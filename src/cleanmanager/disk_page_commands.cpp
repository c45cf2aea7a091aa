// The disk page's options panel, lists and menus.
#include <algorithm>

#include "cleanmanager/disk_page.h"
#include "cleanmanager/disk_scan.h"
#include "cleanmanager/settings.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

ui::Button* SideButton(ui::Component* owner, ui::Control* parent, const char* name, const char* caption, int left,
                       int top) {
  auto* button = new ui::Button(owner, parent, name);
  button->SetCaption(caption);
  button->SetBounds(left, top, 100, 23);
  return button;
}

ui::MenuItem* Item(ui::MenuItem* parent, const char* name, const char* caption, const char* shortcut = nullptr) {
  auto* item = new ui::MenuItem(parent, name, caption);
  if (shortcut) item->SetShortCut(shortcut);
  return item;
}
ui::MenuItem* Item(ui::Menu& menu, const char* name, const char* caption, const char* shortcut = nullptr) {
  auto* item = new ui::MenuItem(menu, name, caption);
  if (shortcut) item->SetShortCut(shortcut);
  return item;
}

void SetAllChecks(ui::ListView& list, bool checked) {
  for (int i = 0; i < list.Count(); ++i) list.SetChecked(i, checked);
}
void InvertChecks(ui::ListView& list) {
  for (int i = 0; i < list.Count(); ++i) list.SetChecked(i, !list.Checked(i));
}

// A column's share of the list's client width, rounded.
int Share(const ui::ListView& list, double share) {
  return static_cast<int>(sys::RoundHalfEven(list.ClientWidth() * share));
}

}  // namespace

void TDiskPage::BuildOptionsControls(ui::Component* owner) {
  ListView3 = new ui::ListView(owner, options.TabSheet1, "ListView3");
  ListView3->SetBounds(8, 24, 440, 150);
  ListView3->SetCheckBoxes(true);
  {
    ui::UpdateScope update(*ListView3);
    ListView3->AddColumn("Диск", 50);
    ListView3->AddColumn("Тип диска", 90);
    ListView3->AddColumn("Метка", 110);
    ListView3->AddColumn("Размер", 90);
    ListView3->AddColumn("Свободно", 90);
  }
  Button26 = SideButton(owner, options.TabSheet1, "Button26", "Отметить все", 456, 24);
  Button12 = SideButton(owner, options.TabSheet1, "Button12", "Убрать отметку со всех", 456, 52);
  Button22 = SideButton(owner, options.TabSheet2, "Button22", "Добавить", 456, 28);
  Button23 = SideButton(owner, options.TabSheet2, "Button23", "Удалить", 456, 56);
  Button24 = SideButton(owner, options.TabSheet2, "Button24", "Изменить", 456, 84);
  Button25 = SideButton(owner, options.TabSheet2, "Button25", "По умолчанию", 456, 112);
  int folders = options.ListView5->Top(), files = options.ListView6->Top();
  Button15 = SideButton(owner, options.TabSheet3, "Button15", "Добавить", 456, folders);
  Button16 = SideButton(owner, options.TabSheet3, "Button16", "Удалить", 456, folders + 28);
  Button17 = SideButton(owner, options.TabSheet3, "Button17", "Изменить", 456, folders + 56);
  Button19 = SideButton(owner, options.TabSheet3, "Button19", "Добавить", 456, files);
  Button20 = SideButton(owner, options.TabSheet3, "Button20", "Удалить", 456, files + 28);
  Button21 = SideButton(owner, options.TabSheet3, "Button21", "Изменить", 456, files + 56);
  Button6 = new ui::Button(owner, options.TabSheet5, "Button6");
  Button6->SetCaption("..");
  Button6->SetBounds(options.Edit5->Left() + options.Edit5->Width() + 4, options.Edit5->Top(), 24,
                     options.Edit5->Height());
}

void TDiskPage::BuildMenus(ui::Component* owner) {
  FilesPopupMenu = new ui::PopupMenu(owner, "FilesPopupMenu");
  N30 = Item(*FilesPopupMenu, "N30", "Отметить");
  N1 = Item(N30, "N1", "Все", "Ctrl+A");
  N29 = Item(N30, "N29", "Выделенные");
  N3 = Item(N30, "N3", "Только...");
  N31 = Item(*FilesPopupMenu, "N31", "Убрать отметку");
  N2 = Item(N31, "N2", "Все");
  N28 = Item(N31, "N28", "Выделенные");
  N5 = Item(*FilesPopupMenu, "N5", "Инвертировать отметку");
  N26 = Item(*FilesPopupMenu, "N26", "Удалить из списка");
  N32 = Item(N26, "N32", "Все");
  N33 = Item(N26, "N33", "Неотмеченные");
  N46 = Item(N26, "N46", "Выделенные");
  N14 = Item(*FilesPopupMenu, "N14", "Автоматически выровнять колонки", "Ctrl+R");
  N59 = Item(*FilesPopupMenu, "N59", "Сохранить список в файл...");
  N4 = Item(*FilesPopupMenu, "N4", "Файл");
  N10 = Item(N4, "N10", "Запустить файл", "F9");
  N11 = Item(N4, "N11", "Открыть файл в блокноте", "F4");
  N12 = Item(N4, "N12", "Перейти к папке с файлом", "F3");
  N9 = Item(N4, "N9", "Свойства файла", "Alt+Enter");
  N35 = Item(*FilesPopupMenu, "N35", "Исключения");
  N23 = Item(N35, "N23", "Добавить в исключения файл...", "Ins");
  N27 = Item(N35, "N27", "Добавить в исключения папку...", "Ctrl+Ins");
  ListView2->SetPopupMenu(FilesPopupMenu);
  FilesPopupMenu->OnPopup = [this] { FilesPopupMenuPopup(); };

  N1->OnClick = [this] { SetAllChecks(*ListView2, true); };
  N2->OnClick = [this] { SetAllChecks(*ListView2, false); };
  N5->OnClick = [this] { InvertChecks(*ListView2); };
  N29->OnClick = [this] {
    for (int row : ListView2->SelectedRows()) ListView2->SetChecked(row, true);
  };
  N28->OnClick = [this] {
    for (int row : ListView2->SelectedRows()) ListView2->SetChecked(row, false);
  };
  N32->OnClick = [this] { ListView2->Clear(); };
  N33->OnClick = [this] {
    for (int i = ListView2->Count() - 1; i >= 0; --i)
      if (!ListView2->Checked(i)) ListView2->DeleteItem(i);
  };
  N46->OnClick = [this] {
    std::vector<int> rows = ListView2->SelectedRows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) ListView2->DeleteItem(*row);
  };
  N14->OnClick = [this] { N14Click(); };
  N59->OnClick = [this] { N59Click(); };
  N10->OnClick = [this] {
    std::string path = SelectedPath();
    if (!path.empty()) sys::CurrentLauncher().ShellExecute("open", path, "", "", SW_SHOWDEFAULT);
  };
  N11->OnClick = [this] {
    std::string path = SelectedPath();
    if (!path.empty()) sys::CurrentLauncher().Start("notepad.exe " + path, SW_SHOWNORMAL);
  };
  N12->OnClick = [this] {
    std::string path = SelectedPath();
    if (!path.empty()) sys::CurrentLauncher().Start("explorer.exe /n,/e," + sys::ExtractFilePath(path), SW_SHOWNORMAL);
  };
  N9->OnClick = [this] { ShowSelectedFileProperties(); };
  N23->OnClick = [this] { N23Click(); };
  N27->OnClick = [this] { N27Click(); };

  PopupMenu2 = new ui::PopupMenu(owner, "PopupMenu2");
  N6 = Item(*PopupMenu2, "N6", "Отметить все", "Ctrl+A");
  N7 = Item(*PopupMenu2, "N7", "Убрать отметку со всех");
  N8 = Item(*PopupMenu2, "N8", "Инверсия");
  options.ListView7->SetPopupMenu(PopupMenu2);
  N6->OnClick = [this] { SetAllChecks(*options.ListView7, true); };
  N7->OnClick = [this] { SetAllChecks(*options.ListView7, false); };
  N8->OnClick = [this] { InvertChecks(*options.ListView7); };

  PopupMenu3 = new ui::PopupMenu(owner, "PopupMenu3");
  N15 = Item(*PopupMenu3, "N15", "Свойства диска...");
  ListView3->SetPopupMenu(PopupMenu3);
  PopupMenu3->OnPopup = [this] { N15->SetEnabled(ListView3->ItemIndex() >= 0); };
  auto driveProperties = [this] {
    int row = ListView3->ItemIndex();
    if (row >= 0) ShowShellProperties(ListView3->ItemText(row) + ":\\");
  };
  N15->OnClick = driveProperties;
  ListView3->OnDblClick = driveProperties;
}

void TDiskPage::WireOptions() {
  Button26->OnClick = [this] { SetAllChecks(*ListView3, true); };
  Button12->OnClick = [this] { SetAllChecks(*ListView3, false); };
  options.RadioButton1->OnClick = [this] {
    options.Edit5->SetEnabled(false);
    Button6->SetEnabled(false);
  };
  options.RadioButton2->OnClick = options.RadioButton1->OnClick;
  options.RadioButton3->OnClick = [this] {
    options.Edit5->SetEnabled(true);
    Button6->SetEnabled(true);
  };
  Button6->OnClick = [this] {
    std::string folder = ui::CurrentDialogs().BrowseForFolder(host_.Message(45), 0x14, 0);
    if (!folder.empty()) options.Edit5->SetText(folder);
  };
  options.CheckBox6->OnClick = [this] { CheckBox6Click(); };
  options.CheckBox8->OnClick = [this] { CheckBox8Click(); };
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

  Button22->OnClick = [this] { maskDialog_.Open(0, "", ""); };
  Button24->OnClick = [this] { EditSelected(*options.ListView7, maskDialog_, 39); };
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

void TDiskPage::DeleteSelected(ui::ListView& list) {
  int row = list.ItemIndex();
  if (row < 0) return;
  list.DeleteItem(row);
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
  options.CheckBox8->SetChecked(true);
  for (int i = 0; i < options.ListView7->Count(); ++i) {
    std::string mask = options.ListView7->ItemText(i);
    bool off = i >= 64 || mask == "*.log" || mask == "*log.txt" || mask == "*.1st";
    options.ListView7->SetChecked(i, !off);
  }
  options.CheckBox6->SetChecked(true);
  options.CheckBox7->SetChecked(false);
  CheckBox6Click();
  CheckBox8Click();
}

void TDiskPage::PrepareDiskPage() {
  FillDriveList();
  N14Click();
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
  auto megabytes = [this](uint64_t bytes) {
    std::string text = std::to_string(bytes / 1048576);
    text += ' ';
    text += host_.Message(33);
    return text;
  };
  for (const FixedDrive& drive : QueryFixedDrives()) {
    int row = ListView3->AddItem(std::string(1, drive.letter),
                                 {host_.Message(103), drive.label, megabytes(drive.totalBytes),
                                  megabytes(drive.freeBytes), std::to_string(drive.UsedKB())});
    ListView3->SetChecked(row, true);
  }
}

void TDiskPage::Button4Click() {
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
  for (int i = 0; i < ListView2->Count(); ++i) ListView2->SetChecked(i, ListView2->ItemText(i, 1) == kind);
}

void TDiskPage::FilesPopupMenuPopup() {
  bool rows = ListView2->Count() > 0;
  bool idle = host_.Flags().driveScanStopped && !removal_.Running();
  for (ui::MenuItem* item : {N30, N31, N5, N26}) item->SetEnabled(rows && idle);
  bool selected = ListView2->ItemIndex() >= 0;
  N4->SetEnabled(selected);
  N35->SetEnabled(selected);
}

std::string TDiskPage::SelectedPath() const {
  int row = ListView2->ItemIndex();
  return row < 0 ? std::string() : ListView2->ItemText(row);
}

void TDiskPage::ShowSelectedFileProperties() {
  std::string path = SelectedPath();
  if (!path.empty()) ShowShellProperties(path);
}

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
  folderDialog_.Open(0, sys::ExtractFilePath(path), "");
}

void TDiskPage::N59Click() {
  ui::FileDialogOptions choice;
  choice.filter = host_.Message(104);
  choice.defaultExt = "txt";
  if (!ui::CurrentDialogs().SaveFile(choice)) return;
  host_.SaveListToText(*ListView2, choice.fileName);
}

void TDiskPage::ListView2ColumnClick(int column) {
  if (removal_.Running()) return;
  auto text = [this, column](int row) { return ListView2->ItemText(row, column); };
  if (column == 2) {
    ListView2->Sort([&](int a, int b) { return sys::StrToInt64Def(text(a), 0) < sys::StrToInt64Def(text(b), 0); });
  } else {
    ListView2->Sort([&](int a, int b) { return text(a) < text(b); });
  }
}

void TDiskPage::ListView2InfoTip(int row, std::string& tip) {
  const std::string separator = "\n\r\n\r";
  std::string path = ListView2->ItemText(row);
  tip = host_.Message(42) + ": " + path;
  if (LowerExtension(path) == ".lnk") tip += separator + host_.Message(40) + ": " + shared::ResolveShortcut(path);
  tip += separator + host_.Message(41) + ": " + ListView2->ItemText(row, 1);
  tip += separator + host_.Message(43) + ": " + ListView2->ItemText(row, 2) + " " + host_.Message(44);
  auto failure = failures_.find(ListView2->ItemData(row));
  if (failure != failures_.end()) tip += separator + host_.Message(121) + ": " + host_.Message(OutcomeMessage(failure->second));
}

}  // namespace cleanmanager
