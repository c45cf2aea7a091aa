#include "cleanmanager/folders_page.h"

#include <gtest/gtest.h>

#include "cleanmanager_test_support.h"
#include "support/pump.h"
#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "ui/form.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;

TEST(GetFolderIcon, TheDesktopIniIconFileOrNone) {
  TempFolder folder;
  shared::SystemFolders system = shared::QuerySystemFolders();
  EXPECT_EQ(GetFolderIcon(folder.Path(), system), nullptr) << "no desktop.ini";
  folder.Write("desktop.ini", "[.ShellClassInfo]\r\nIconFile=%SystemRoot%\\system32\\shell32.dll\r\nIconIndex=3\r\n");
  HICON icon = GetFolderIcon(folder.Path(), system);
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);
  folder.Write("desktop.ini", "[.ShellClassInfo]\r\nIconFile=C:\\nowhere\\none.ico\r\n");
  EXPECT_EQ(GetFolderIcon(folder.Path(), system), nullptr);
  folder.Write("desktop.ini", "[.ShellClassInfo]\r\nCLSID={00000000-0000-0000-0000-000000000000}\r\n");
  EXPECT_EQ(GetFolderIcon(folder.Path(), system), nullptr);
  // Mangled files give no icon or some icon, never a fault.
  std::string base = "[.ShellClassInfo]\r\nIconFile=%SystemRoot%\\system32\\shell32.dll\r\nIconIndex=-99999999999\r\n";
  uint32_t seed = 7;
  for (int round = 0; round < 40; ++round) {
    std::string bytes = base;
    for (int n = 0; n < 6; ++n) {
      seed = seed * 1103515245 + 12345;
      bytes[(seed >> 8) % bytes.size()] = static_cast<char>(seed >> 24);
    }
    folder.Write("desktop.ini", bytes);
    if (HICON any = GetFolderIcon(folder.Path(), system)) DestroyIcon(any);
  }
}

struct FoldersFixture {
  explicit FoldersFixture(TempFolderPlaces places)
      : form(nullptr, "Form1"),
        foldersPanel(new ui::Panel(&form, &form, "FoldersPanel")),
        page(&form, foldersPanel, host, std::move(places), ProtectedFolders::OfSystem("C:\\users")) {
    form.SetClientSize(700, 400);
    foldersPanel->SetAlign(ui::Align::Client);
    form.Show();
  }
  void Build() {
    bool built = false;
    page.BuildTempFolderList([&] { built = true; });
    ASSERT_TRUE(uitest::PumpUntil([&] { return built; }));
  }
  void Clear() {
    page.Button9Click();
    ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Busy(); }));
  }

  cleantest::TestHost host;
  ui::Form form;
  ui::Panel* foldersPanel;
  TFoldersPage page;
};

TEST(FoldersPage, ListsTheFoldersWithSizesAndEmptiesTheCheckedOnes) {
  TempFolder root;
  TempFolderPlaces places;
  places.tempFolder = root.MakeFolder("Temp") + "\\";
  places.windowsFolder = root.MakeFolder("Windows");
  root.Write("Temp\\desktop.ini", "[.ShellClassInfo]\r\n");
  root.Write("Temp\\a.tmp", std::string(3000, 'a'));
  root.Write("Temp\\sub\\desktop.ini", "goes with its folder");
  root.Write("Temp\\sub\\b.tmp", std::string(1000, 'b'));
  root.Write("Windows\\System32\\Dllcache\\c.dll", std::string(500, 'c'));
  FoldersFixture f(places);
  f.Build();
  ui::ListView& list = *f.page.ListView8;
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ItemText(0), "Temp Folder");
  EXPECT_EQ(list.ItemText(0, 1), places.tempFolder);
  EXPECT_EQ(list.ItemText(0, 2), "4000");
  EXPECT_TRUE(list.Checked(0));
  EXPECT_EQ(list.ItemText(1), "Dllcache Folder");
  EXPECT_EQ(list.ItemText(1, 2), "500");
  EXPECT_FALSE(list.Checked(1));
  EXPECT_EQ(f.host.flags.tempFoldersTotal, 4500);
  EXPECT_EQ(f.page.Label32->Caption(), "0.00 Mb");
  EXPECT_EQ(f.page.Label30->Caption(), "");
  std::string tip;
  list.OnInfoTip(0, tip);
  EXPECT_EQ(tip, "Description: Temp Folder\n\rPath: " + places.tempFolder + "\n\rSize: 4000 bytes");

  f.Clear();
  EXPECT_TRUE(sys::FileExists(places.tempFolder + "desktop.ini"));
  EXPECT_FALSE(sys::FileExists(places.tempFolder + "a.tmp"));
  EXPECT_FALSE(sys::DirectoryExists(places.tempFolder + "sub"));
  EXPECT_TRUE(sys::FileExists(places.windowsFolder + "\\System32\\Dllcache\\c.dll")) << "an unchecked row is kept";
  EXPECT_EQ(list.ItemText(0, 2), "0");
  EXPECT_EQ(list.ItemText(1, 2), "500");
  EXPECT_EQ(f.host.flags.tempFoldersTotal, 500);
  EXPECT_EQ(f.page.Label30->Caption(), "Cleaning is finished! released: 0.00 Mb");
  EXPECT_EQ(f.host.caption, "Zarnik Cleaner");
  EXPECT_FALSE(f.host.animated);

  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  list.SetItemIndex(1);
  f.page.FolderPopupMenu->OnPopup();
  f.page.N17->Click();
  f.page.N18->Click();
  ASSERT_EQ(launcher.calls.size(), 2u);
  EXPECT_EQ(launcher.calls[0].file, "explorer.exe /n,/e," + list.ItemText(1, 1));
  EXPECT_EQ(launcher.calls[1].verb, "properties");
}

TEST(FoldersPage, ATemporaryPathAtTheDriveRootOrTheWindowsFolderIsRefused) {
  TempFolder root;
  std::string marker = root.Write("marker.txt", "must stay");
  TempFolderPlaces places;
  places.tempFolder = "C:\\";
  places.windowsFolder = shared::QuerySystemFolders().windows;
  FoldersFixture f(places);
  f.Build();
  ui::ListView& list = *f.page.ListView8;
  ASSERT_GE(list.Count(), 1);
  EXPECT_EQ(list.ItemText(0, 1), "C:\\");
  for (int i = 0; i < list.Count(); ++i) list.SetChecked(i, i == 0);
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage("C:\\: it is the root of a drive", IDOK);
  f.Clear();
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
  EXPECT_TRUE(sys::FileExists(marker));
  EXPECT_TRUE(sys::DirectoryExists("C:\\windows"));
}

}  // namespace
}  // namespace cleanmanager
