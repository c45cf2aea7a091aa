#include "cleanmanager/folders_page.h"

#include "cleanmanager/bar_layout.h"

#include <shellapi.h>

#include <memory>

#include "cleanmanager/engine/disk_scan.h"
#include "cleanmanager/list_rows.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/registry_key.h"
#include "sys/text.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

constexpr const char* kCaption = "Zarnik Cleaner";

std::string ProfileText(const std::wstring& file, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
  wchar_t buffer[1024];
  DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer, 1024, file.c_str());
  return sys::Narrow(std::wstring_view(buffer, n));
}

// The picture of the default folder.
HICON DefaultFolderIcon() {
  SHSTOCKICONINFO info{};
  info.cbSize = sizeof info;
  if (SUCCEEDED(SHGetStockIconInfo(SIID_FOLDER, SHGSI_ICON | SHGSI_SMALLICON, &info))) return info.hIcon;
  return nullptr;
}

// The row's size text, or nullopt when it is not a number.
std::optional<int64_t> SizeOf(const ui::ListView& list, int row) {
  int64_t size = 0;
  if (!sys::TryStrToInt64(list.ItemText(row, 2), size)) return std::nullopt;
  return size;
}

// The message that says why a folder is not cleared (messages 106 to 112, in the order of the refusals).
int RefusalMessage(ClearRefusal refusal) {
  switch (refusal) {
    case ClearRefusal::kNone:
      return -1;
    case ClearRefusal::kNotAbsolute:
      return 106;
    case ClearRefusal::kDriveRoot:
      return 107;
    case ClearRefusal::kWindowsFolder:
      return 108;
    case ClearRefusal::kSystemFolder:
      return 109;
    case ClearRefusal::kProfilesRoot:
      return 110;
    case ClearRefusal::kUserProfile:
      return 111;
    case ClearRefusal::kLink:
      return 112;
  }
  return -1;
}

}  // namespace

HICON GetFolderIcon(const std::string& folder, const shared::SystemFolders& folders) {
  std::wstring ini = sys::Widen(sys::IncludeTrailingBackslash(folder) + "desktop.ini");
  std::string iconFile;
  int index = 0;
  std::string value = ProfileText(ini, L".ShellClassInfo", L"IconFile", L"");
  if (!value.empty()) {
    iconFile = shared::ExtractCommandFile(value, folders);
    index = sys::StrToIntDef(ProfileText(ini, L".ShellClassInfo", L"IconIndex", L"0"), 0);
  } else {
    std::string clsid = ProfileText(ini, L".ShellClassInfo", L"CLSID", L"");
    sys::RegistryKey key;
    if (!clsid.empty()) key = sys::RegistryKey::Root(HKEY_CLASSES_ROOT).Open("CLSID\\" + clsid + "\\DefaultIcon");
    if (key) {
      std::optional<sys::RegistryValue> value = key.ReadValue("");
      std::string icon = value ? sys::RegistryDataText(value->data) : std::string();
      iconFile = shared::ExtractCommandFile(icon, folders);
      size_t comma = icon.find(',');
      index = comma == std::string::npos ? 0 : sys::StrToIntDef(icon.substr(comma + 1), 0);
    }
  }
  if (iconFile.empty() || !sys::FileExists(iconFile)) return nullptr;
  HICON small = nullptr;
  if (ExtractIconExW(sys::Widen(iconFile).c_str(), index, nullptr, &small, 1) == 0) return nullptr;
  return small;
}

TFoldersPage::TFoldersPage(ui::Component* owner, ui::Panel* foldersPanel, PageHost& host, TempFolderPlaces places,
                           ProtectedFolders protectedFolders, ui::Timer* timer)
    : FoldersPanel(foldersPanel),
      host_(host),
      places_(std::move(places)),
      protected_(std::move(protectedFolders)),
      queue_(std::make_unique<ui::UiThreadQueue>()),
      task_(*queue_) {
  keepGoing_ = [this] { return !cancelled_.load(); };
  FolderImageList = new ui::ImageList(owner, "FolderImageList");
  FolderImageListBig = new ui::ImageList(owner, "FolderImageListBig", 32, 32);
  Panel10 = ui::Make<ui::Panel>(
      owner, FoldersPanel,
      {.name = "Panel10", .bounds = {0, 0, 0, 60}, .align = ui::Align::Bottom, .bevelOuter = ui::Bevel::None});
  Label30 = ui::Make<ui::Label>(owner, Panel10, {.name = "Label30", .bounds = {8, 6, 60, 13}});
  Label31 =
      ui::Make<ui::Label>(owner, Panel10, {.name = "Label31", .caption = "Общий объем:", .bounds = {8, 26, 60, 13}});
  Label32 = ui::Make<ui::Label>(owner, Panel10, {.name = "Label32", .bounds = {90, 26, 60, 13}});
  FlowRow({{Label31, 0}, {Label32, 6}});
  Button9 = ui::Make<ui::Button>(
      owner, Panel10,
      {.name = "Button9", .caption = "Очистить", .bounds = {300, 22, 100, 25}, .onClick = [this] { Button9Click(); }});
  ListView8 = ui::Make<ui::ListView>(owner, FoldersPanel,
                                     {.name = "ListView8",
                                      .align = ui::Align::Client,
                                      .columns = {{"Описание", 250}, {"Путь", 300}, {"Размер (байт)", 110}},
                                      .smallImages = FolderImageList});
  ListView8->SetCheckBoxes(true);
  ListView8->OnInfoTip = [this](int row, std::string& tip) { ListView8InfoTip(row, tip); };

  auto openFolder = [this] {
    int row = ListView8->ItemIndex();
    if (row >= 0) sys::CurrentLauncher().Start("explorer.exe /n,/e," + ListView8->ItemText(row, 1), SW_SHOWNORMAL);
  };
  FolderPopupMenu = new ui::PopupMenu(owner, "FolderPopupMenu");
  FolderPopupMenu->Items().Add(
      {{.name = "N19",
        .caption = "Отметить все",
        .shortCut = "Ctrl+A",
        .item = &N19,
        .onClick = [this] { CheckAllRows(*ListView8, true); }},
       {.name = "N20",
        .caption = "Убрать отметку со всех",
        .item = &N20,
        .onClick = [this] { UncheckAllRows(*ListView8, true); }},
       {.name = "N21", .caption = "Инвертировать", .item = &N21, .onClick = [this] { InvertRows(*ListView8, true); }},
       {.name = "N16", .caption = "-", .item = &N16},
       {.name = "N17", .caption = "Открыть папку", .shortCut = "Enter", .item = &N17, .onClick = openFolder},
       {.name = "N18", .caption = "Свойства папки", .shortCut = "Alt+Enter", .item = &N18, .onClick = [this] {
          int row = ListView8->ItemIndex();
          if (row >= 0)
            sys::CurrentLauncher().ShellExecute("properties", ListView8->ItemText(row, 1), "", "", SW_SHOWNORMAL);
        }}});
  ListView8->SetPopupMenu(FolderPopupMenu);
  FolderPopupMenu->OnPopup = [this] { FolderPopupMenuPopup(); };
  ListView8->OnDblClick = openFolder;

  Timer3 = timer ? timer : new ui::Timer(owner, "Timer3");
  Timer3->SetInterval(100);
  Timer3->SetEnabled(false);
  Timer3->OnTimer = [this] { host_.SetCaption(std::string(kCaption) + " - " + host_.Message(93)); };
}

// The worker stops after the entry at hand; what it reports after is dropped with the page.
TFoldersPage::~TFoldersPage() { cancelled_.store(true); }

std::string TFoldersPage::Description(const TempFolderRow& row) const {
  std::string text = host_.Message(row.message);
  if (row.drive) {
    text += ' ';
    text += row.drive;
    text += ')';
  }
  return text;
}

void TFoldersPage::BuildTempFolderList(std::function<void()> done) {
  if (task_.Running()) return;
  ListView8->Clear();
  FolderImageList->Clear();
  Button9->SetEnabled(false);
  std::vector<TempFolderRow> rows = TempFolderRows(places_);
  for (const TempFolderRow& row : rows) {
    HICON icon = GetFolderIcon(row.path, host_.SystemFolders());
    if (!icon) icon = DefaultFolderIcon();
    int image = icon ? FolderImageList->AddIcon(icon) : -1;
    if (icon) DestroyIcon(icon);
    int item = ListView8->AddItem(Description(row), {row.path, ""}, image);
    ListView8->SetChecked(item, row.checked);
  }
  auto paths = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  for (int i = 0; i < ListView8->Count(); ++i) paths->push_back({ListView8->ItemText(i), ListView8->ItemText(i, 1)});
  std::string checking = host_.Message(15);
  hourglass_.emplace();
  task_.Start(
      [this, paths, checking] {
        for (size_t i = 0; i < paths->size(); ++i) {
          std::string status = checking + " " + (*paths)[i].first + " ...";
          task_.Post([this, status] { Label30->SetCaption(status); });
          if (cancelled_.load()) break;
          uint64_t size = GetFolderSize((*paths)[i].second, keepGoing_);
          task_.Post([this, i, size] { ListView8->SetItemText(static_cast<int>(i), 2, std::to_string(size)); });
        }
      },
      [this, done = std::move(done)] {
        int64_t total = 0;
        for (int i = 0; i < ListView8->Count(); ++i) total += SizeOf(*ListView8, i).value_or(0);
        host_.Flags().tempFoldersTotal = total;
        Label30->SetCaption("");
        ShowTotal();
        Button9->SetEnabled(true);
        hourglass_.reset();
        if (done) done();
      });
}

void TFoldersPage::ShowTotal() {
  Label32->SetCaption(MbText(static_cast<uint64_t>(std::max<int64_t>(0, host_.Flags().tempFoldersTotal))) + " " +
                      host_.Message(33));
}

void TFoldersPage::Button9Click() {
  if (task_.Running()) return;
  ScanFlags& flags = host_.Flags();
  if (flags.wizardRunning) host_.WizardStatus(host_.Message(77));
  struct Row {
    std::string description, path;
    bool clear;
  };
  auto rows = std::make_shared<std::vector<Row>>();
  std::string refused;
  for (int i = 0; i < ListView8->Count(); ++i) {
    Row row{ListView8->ItemText(i), ListView8->ItemText(i, 1), ListView8->Checked(i)};
    if (row.clear) {
      ClearRefusal refusal = CheckClearTarget(row.path, protected_);
      if (refusal != ClearRefusal::kNone) {
        row.clear = false;
        refused += row.path + ": " + host_.Message(RefusalMessage(refusal)) + "\n";
      }
    }
    rows->push_back(std::move(row));
  }
  if (!refused.empty())
    ui::CurrentDialogs().MessageDialog(host_.Message(105) + "\n" + refused, "", MB_OK | MB_ICONWARNING);
  host_.SetTrayAnimation(true);
  Timer3->SetEnabled(true);
  Button9->SetEnabled(false);
  host_.LockPages(true);
  hourglass_.emplace();
  std::string clearing = host_.Message(78);
  task_.Start(
      [this, rows, clearing] {
        for (size_t i = 0; i < rows->size(); ++i) {
          const Row& row = (*rows)[i];
          if (row.clear) {
            std::string status = clearing + ": " + row.description + " ...";
            task_.Post([this, status] { Label30->SetCaption(status); });
            ClearFolderContents(sys::Widen(row.path), true, keepGoing_);
          }
          if (cancelled_.load()) break;
          uint64_t size = GetFolderSize(row.path, keepGoing_);
          task_.Post([this, i, size] { ListView8->SetItemText(static_cast<int>(i), 2, std::to_string(size)); });
        }
      },
      [this] {
        ScanFlags& flags = host_.Flags();
        int64_t left = 0;
        for (int i = 0; i < ListView8->Count(); ++i) left += SizeOf(*ListView8, i).value_or(0);
        uint64_t freed = static_cast<uint64_t>(std::max<int64_t>(0, flags.tempFoldersTotal - left));
        Label30->SetCaption(host_.Message(79) + ": " + MbText(freed) + " " + host_.Message(33));
        flags.tempFoldersTotal = left;
        ShowTotal();
        host_.FolderCleaningDone();
        if (flags.wizardRunning) host_.WizardStatus(host_.Message(0));
        Timer3->SetEnabled(false);
        host_.SetCaption(kCaption);
        host_.SetTrayAnimation(false);
        Button9->SetEnabled(true);
        host_.LockPages(false);
        hourglass_.reset();
      });
}

void TFoldersPage::Wait() { task_.Finish(); }

void TFoldersPage::ListView8InfoTip(int row, std::string& tip) {
  std::optional<int64_t> size = SizeOf(*ListView8, row);
  tip = host_.Message(75) + ": " + ListView8->ItemText(row) + "\n\r" + host_.Message(76) + ": " +
        ListView8->ItemText(row, 1) + "\n\r" + host_.Message(43) + ": " +
        (size ? ListView8->ItemText(row, 2) + " " : std::string("??? ")) + host_.Message(44);
}

void TFoldersPage::FolderPopupMenuPopup() {
  bool rows = ListView8->Count() > 0;
  for (ui::MenuItem* item : {N19, N20, N21}) item->SetEnabled(rows && host_.Flags().regScanStopped);
  bool selected = ListView8->ItemIndex() >= 0;
  N17->SetEnabled(selected);
  N18->SetEnabled(selected);
}

}  // namespace cleanmanager
