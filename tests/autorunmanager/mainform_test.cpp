// The main window's autorun page: the list and its info panel, tool tips, delete, enable/disable, the
// go-to and run actions, help and the tray.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "autorunmanager/autorun_list.h"
#include "sys/files.h"
#include "sys/text.h"
#include "ui/imagelist.h"
#include "window_fixture.h"

using namespace autorun;
using autorun_testing::AutorunWindowTest;
using autorun_testing::Folders;

namespace {

// Checks an enabled registry row three ways: the info panel fields and place column, then the tool
// tip of a win.ini row, and last that a MainInfoRollup=0 preference starts the panel unrolled.
TEST_F(AutorunWindowTest, RowsFillTheInfoPanelAndTheirToolTips) {
  std::string name = ValueName(8, "info");
  WriteValue(8, name, REG_SZ, "c:\\zarnik\\info.exe /x");
  Start();
  TForm1& f = Form();
  int row = Row(name);
  ASSERT_GE(row, 0);
  // The row is selected before the panel unrolls, so the fields that are made on unrolling take
  // this row's values.
  Select(row);
  // The fields are made when the rolled-up panel first unrolls, with the selected row.
  EXPECT_EQ(f.Edit21, nullptr);
  f.bsSkinExPanel2->SetRollState(false);
  ASSERT_NE(f.Edit21, nullptr);
  EXPECT_EQ(f.Edit21->Text(), name);
  EXPECT_EQ(f.Edit10->Text(), "c:\\zarnik\\info.exe /x");
  EXPECT_EQ(f.Edit6->Text(), "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\" + name);
  // Column 3 holds the place caption, and state image 0 marks an enabled entry; the toggle test
  // below expects image 1 once the entry is disabled.
  EXPECT_EQ(f.ListView2->ItemText(row, 3), "Registry - Current user, Run");
  EXPECT_EQ(f.ListView2->ItemStateImage(row), 0);
  EXPECT_TRUE(f.Edit->Enabled() && f.Delete->Enabled() && f.Run->Enabled());

  // The win.ini Run key is written after Start, so the row appears only after LoadAutorunList
  // reloads the list.
  EXPECT_TRUE(winIni_.WriteString("windows", "Run", "c:\\x.exe"));
  f.LoadAutorunList();
  int winRow = Row("Win.ini - c:\\x.exe");
  ASSERT_GE(winRow, 0);
  // The tip joins "Label: value" fields with "\n\r\n\r" between them and nothing after the last
  // one; Run and Description are empty for this row.
  EXPECT_EQ(
      f.ListView2InfoTip(winRow),
      "Name: Win.ini - c:\\x.exe\n\r\n\rCommand: c:\\x.exe\n\r\n\rRun: \n\r\n\rType: win.ini - [Windows],Run\n\r\n\r"
      "Placement: " +
          Folders()[kWindowsFolder] + "win.ini, [Windows], Run\n\r\n\rDescription: ");

  // Unrolled by the settings: the fields are there at the start, with the top row.
  folder.Write("brosmick.ini", "[Preference]\r\nMainInfoRollup=0\r\n");
  // The form is fetched again after this second Start, so the checks below read the window that
  // was built with the new preference.
  Start();
  TForm1& again = Form();
  ASSERT_NE(again.Edit21, nullptr);
  EXPECT_TRUE(IsWindowVisible(again.Edit21->Handle()));
  ASSERT_GE(again.ListView2->ItemIndex(), 0);
  // No Select happened here, so the fields show whichever row is current after the load.
  EXPECT_EQ(again.Edit21->Text(), again.ListView2->ItemText(again.ListView2->ItemIndex()));
}

TEST_F(AutorunWindowTest, DeleteAsksAndSelectsTheRowAtTheSamePlace) {
  std::string first = ValueName(8, "del_a"), second = ValueName(8, "del_b");
  WriteValue(8, first, REG_SZ, "c:\\zarnik\\a.exe");
  WriteValue(8, second, REG_SZ, "c:\\zarnik\\b.exe");
  Start();
  TForm1& f = Form();
  f.bsSkinExPanel2->SetRollState(false);
  int row = Row(first);
  Select(row);
  // Answering No leaves the value in the registry and the row at its index.
  dialogs.ExpectMessage("Are you really won't to remove?\n\r" + first, IDNO);
  f.Delete->Execute();
  EXPECT_TRUE(ReadValue(8, first).has_value());
  EXPECT_EQ(Row(first), row);

  dialogs.ExpectMessage(first, IDYES);
  f.Delete->Execute();
  EXPECT_FALSE(ReadValue(8, first).has_value());
  EXPECT_EQ(Row(first), -1);
  // After a delete the selection stays at the same index, which now holds the row that followed.
  // The model rows and the list keep the same count, and the info panel shows the new row.
  EXPECT_EQ(f.ListView2->ItemIndex(), row);
  EXPECT_EQ(f.ListView2->ItemText(row), Program().rows[row].caption);
  EXPECT_EQ(Program().rows.size(), static_cast<size_t>(f.ListView2->Count()));
  EXPECT_EQ(f.Edit21->Text(), Program().rows[row].caption);

  // The last row deleted: the new last row is selected.
  int last = f.ListView2->Count() - 1;
  std::string lastCaption = f.ListView2->ItemText(last);
  if (lastCaption == second) {
    Select(last);
    dialogs.ExpectMessage(second, IDYES);
    f.Delete->Execute();
    // Deleting the last row moves the selection to last - 1, the new last row.
    EXPECT_EQ(f.ListView2->ItemIndex(), last - 1);
  }
}

// A delete the system refuses is told, and the row stays.
TEST_F(AutorunWindowTest, ARefusedDeleteIsToldAndKeepsTheRow) {
  std::string folder = StartupFile(16, "zarnik_entry_folder");
  ASSERT_TRUE(sys::CreateDirectory(folder));
  // A hidden directory stands where the startup entry is, so the delete fails. The second expected
  // message begins with its path and ": ".
  SetFileAttributesW(sys::Widen(folder).c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
  Start();
  TForm1& f = Form();
  int row = Row("zarnik_entry_folder");
  ASSERT_GE(row, 0);
  Select(row);
  dialogs.ExpectMessage("zarnik_entry_folder", IDYES);
  dialogs.ExpectMessage(folder + ": ", IDOK);
  f.Delete->Execute();
  EXPECT_EQ(Row("zarnik_entry_folder"), row);
  EXPECT_TRUE(sys::DirectoryExists(folder));
}

TEST_F(AutorunWindowTest, ToggleMovesTheEntryAndUpdatesTheRowInPlace) {
  std::string name = ValueName(10, "toggle");
  WriteValue(10, name, REG_SZ, "c:\\zarnik\\t.exe");
  Start();
  TForm1& f = Form();
  f.bsSkinExPanel2->SetRollState(false);
  int row = Row(name);
  Select(row);
  // Enbl_Dsbl moves the value from place 10 to place 14, its sibling (10 ^ 4 in the fixture). The
  // row keeps its index, gets state image 1 and has " (Disabled)" added to its place caption.
  f.Enbl_Dsbl->Execute();
  EXPECT_EQ(f.ListView2->ItemStateImage(row), 1);
  EXPECT_EQ(f.ListView2->ItemText(row, 3), "Registry - Current user, RunOnce (Disabled)");
  EXPECT_TRUE(ReadValue(14, name).has_value());
  EXPECT_FALSE(ReadValue(10, name).has_value());
  // The disabled key's path has "-" after RunOnce, and the info panel follows the move without a
  // new Select.
  EXPECT_EQ(f.Edit6->Text(), "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce-\\" + name);

  // A double click on the list toggles back.
  f.ListView2->OnDblClick();
  EXPECT_EQ(f.ListView2->ItemStateImage(row), 0);
  EXPECT_EQ(f.ListView2->ItemText(row, 3), "Registry - Current user, RunOnce");
  EXPECT_TRUE(ReadValue(10, name).has_value());
}

// Four launcher calls are recorded in order: gotolocation and gotocommand on the startup file,
// then gotolocation and Run on the win.ini row.
TEST_F(AutorunWindowTest, GoToActionsStartExplorerNotepadOrTheCommand) {
  std::string link = StartupFile(kUserStartupPlace, "goto.txt");
  std::ofstream(std::filesystem::path(sys::Widen(link))) << "x";
  EXPECT_TRUE(winIni_.WriteString("windows", "Load", "c:\\load.exe"));
  Start();
  TForm1& f = Form();
  Select(Row("goto.txt"));
  f.gotolocation->Execute();
  f.gotocommand->Execute();
  Select(Row("Win.ini - c:\\load.exe"));
  f.gotolocation->Execute();
  f.Run->Execute();
  ASSERT_EQ(launcher.calls.size(), 4u);
  EXPECT_EQ(launcher.calls[0].file, "explorer.exe /select, " + link);
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOW);
  // gotocommand selects the same file in Explorer, but its path is lower-cased, so this call
  // differs from call 0 only in case.
  EXPECT_EQ(launcher.calls[1].file, "explorer.exe /select, " + sys::LowerCase(link));
  // For a win.ini entry the location is the ini file itself, opened in notepad.
  EXPECT_EQ(launcher.calls[2].file, "notepad.exe " + Folders()[kWindowsFolder] + "win.ini");
  EXPECT_EQ(launcher.calls[3].file, "c:\\load.exe");
  // Run passes the command as it stands with SW_SHOWNORMAL, while the Explorer call above uses
  // SW_SHOW.
  EXPECT_EQ(launcher.calls[3].showCommand, SW_SHOWNORMAL);
}

// With no guide file the help action starts nothing. Once the .chm exists in the Language folder
// of the test folder, it is opened with the "open" verb.
TEST_F(AutorunWindowTest, HelpOpensTheGuideOfTheLanguageWhenItExists) {
  Start();
  Form().help->Execute();
  EXPECT_TRUE(launcher.calls.empty());
  std::string guide = folder.Write("Language\\zarnikutilities_guide_english.chm", "chm");
  Form().help->Execute();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].verb, "open");
  EXPECT_EQ(launcher.calls[0].file, guide);
}

TEST_F(AutorunWindowTest, TrayClickHidesAndRestoresTheWindowAndPanelsFollowTheViewMenu) {
  Start();
  TForm1& f = Form();
  EXPECT_EQ(f.bsTrayIcon1->Hint(), "Zarnik Utilities - Autorun manager");
  // The first click hides the window and sets showmainwindow's tag to 1; the second click shows it
  // again.
  f.bsTrayIcon1->OnClick();
  EXPECT_FALSE(IsWindowVisible(f.Handle()));
  EXPECT_EQ(f.showmainwindow->Tag(), 1);
  f.bsTrayIcon1->OnClick();
  EXPECT_TRUE(IsWindowVisible(f.Handle()));

  // Closing the info panel unchecks Showmaininfo1, and clicking that item shows the panel again. A
  // double click on the panel flips its roll state whichever way it was.
  f.bsSkinExPanel2->CloseButton()->Click();
  EXPECT_FALSE(f.bsSkinExPanel2->Visible());
  EXPECT_FALSE(f.Showmaininfo1->Checked());
  f.Showmaininfo1->Click();
  EXPECT_TRUE(f.bsSkinExPanel2->Visible());
  bool rolled = f.bsSkinExPanel2->RollState();
  f.bsSkinExPanel2->OnDblClick();
  EXPECT_NE(f.bsSkinExPanel2->RollState(), rolled);
}

}  // namespace

namespace {

// A toggle that gives a value of the sibling key a free name reloads the list: no row names what moved.
TEST_F(AutorunWindowTest, AToggleThatMakesRoomReloadsTheRowsItMoved) {
  std::string name = ValueName(8, "AccDup");
  WriteValue(8, name, REG_SZ, "c:\\acc\\one.exe");
  WriteValue(12, name, REG_SZ, "c:\\acc\\two.exe");
  Start();
  TForm1& f = Form();
  // Places 8 and 12 hold the same caption here, so rows are found by place and caption together
  // rather than by Row.
  auto rowOf = [&](AutorunPlace n, const std::string& caption) {
    for (int i = 0; i < f.ListView2->Count(); ++i)
      if (Program().rows[i].Place() == n && Program().rows[i].caption == caption) return i;
    return -1;
  };
  // The entry in place 8 moves to its sibling place 12 (8 ^ 4), where its name is taken. The value
  // already in 12 is renamed with " (2)" and the moved one keeps the name.
  Select(rowOf(8, name));
  f.Enbl_Dsbl->Execute();
  // The reload keeps the model and the list in step and selects the moved entry.
  EXPECT_EQ(Program().rows.size(), static_cast<size_t>(f.ListView2->Count()));
  ASSERT_GE(rowOf(12, name), 0);
  EXPECT_EQ(f.ListView2->ItemIndex(), rowOf(12, name));
  EXPECT_EQ(Program().rows[rowOf(12, name)].Command(), "c:\\acc\\one.exe");
  int moved = rowOf(12, name + " (2)");
  ASSERT_GE(moved, 0);
  EXPECT_EQ(Program().rows[moved].Command(), "c:\\acc\\two.exe");

  // Toggling the renamed row moves it to place 8 still named " (2)", and place 12 keeps the first
  // command.
  Select(moved);
  f.Enbl_Dsbl->Execute();
  EXPECT_EQ(sys::RegistryDataText(ReadValue(12, name)->data), "c:\\acc\\one.exe");
  EXPECT_EQ(sys::RegistryDataText(ReadValue(8, name + " (2)")->data), "c:\\acc\\two.exe");
  EXPECT_FALSE(ReadValue(8, name).has_value());
}

// An entry that changed or went since the list was loaded is not acted on; the list shows it anew.
TEST_F(AutorunWindowTest, ARowWhoseEntryChangedMeanwhileIsReloadedNotActedOn) {
  std::string changed = ValueName(8, "changed"), gone = ValueName(8, "gone");
  WriteValue(8, changed, REG_SZ, "c:\\zarnik\\old.exe");
  WriteValue(8, gone, REG_SZ, "c:\\zarnik\\gone.exe");
  Start();
  TForm1& f = Form();
  // Both changes are made after the list was loaded, so the form's rows no longer match the
  // registry.
  WriteValue(8, changed, REG_SZ, "c:\\zarnik\\new.exe");
  {
    sys::Registry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(RegistryKeyPath(8), false));
    ASSERT_TRUE(registry.DeleteValue(gone));
  }
  Select(Row(gone));
  dialogs.ExpectMessage(gone, IDYES);
  // Even with Yes answered, the delete only reloads: the gone row vanishes and the changed row
  // shows its new command in column 1.
  f.Delete->Execute();
  EXPECT_EQ(Row(gone), -1);
  EXPECT_EQ(Program().rows.size(), static_cast<size_t>(f.ListView2->Count()));
  ASSERT_GE(Row(changed), 0);
  EXPECT_EQ(f.ListView2->ItemText(Row(changed), 1), "c:\\zarnik\\new.exe");  // the reload shows it

  // The value changes again after the last reload, so the toggle writes nothing to place 12 and
  // leaves the value in place 8; the row is reloaded and stays selected.
  WriteValue(8, changed, REG_SZ, "c:\\zarnik\\newer.exe");
  Select(Row(changed));
  f.Enbl_Dsbl->Execute();
  EXPECT_EQ(sys::RegistryDataText(ReadValue(8, changed)->data), "c:\\zarnik\\newer.exe");
  EXPECT_FALSE(ReadValue(12, changed).has_value());
  ASSERT_GE(Row(changed), 0);
  EXPECT_EQ(f.ListView2->ItemIndex(), Row(changed));
  EXPECT_EQ(f.ListView2->ItemText(Row(changed), 1), "c:\\zarnik\\newer.exe");
}

TEST_F(AutorunWindowTest, TheListHasTheFocusAndTheToolbarShowsTheActionsHints) {
  Start();
  TForm1& f = Form();
  EXPECT_EQ(f.ActiveControl(), f.ListView2);
  EXPECT_EQ(f.Edit21, nullptr);  // made when the rolled-up info panel first unrolls
  f.bsSkinExPanel2->SetRollState(false);
  EXPECT_TRUE(IsWindowVisible(f.Edit21->Handle()));

  // As the program body sets it: a hint stays until the mouse leaves.
  ui::App().SetHintHidePause(-1);
  // Each hint text shown is collected. Buttons 0 and 6 are hovered by moving the real cursor to
  // their centres and posting WM_MOUSEMOVE in toolbar client coordinates.
  std::vector<std::string> shown;
  ui::App().OnShowHint = [&](ui::HintInfo& info) { shown.push_back(info.text); };
  for (ui::ToolButton* button : {f.bsSkinToolBar->Buttons()[0], f.bsSkinToolBar->Buttons()[6]}) {
    RECT r{};
    // TB_GETRECT takes the button's command id and fills its rectangle in the toolbar's client
    // coordinates.
    SendMessageW(f.bsSkinToolBar->Handle(), TB_GETRECT, button->Command(), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, screen = p;
    ClientToScreen(f.bsSkinToolBar->Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    size_t before = shown.size();
    PostMessageW(f.bsSkinToolBar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    ASSERT_TRUE(uitest::PumpUntil([&] { return shown.size() > before; }));
    // The pump waits 300 ms longer; with a hide pause of -1 the hint window must still be visible
    // afterwards.
    uitest::PumpFor(300);
    EXPECT_TRUE(IsWindowVisible(ui::App().HintWindow())) << shown.back();
  }
  // The handler and the 2500 ms pause are put back so that later tests do not inherit the -1
  // pause.
  ui::App().OnShowHint = nullptr;
  ui::App().CancelHint();
  ui::App().SetHintHidePause(2500);
  EXPECT_EQ(shown, (std::vector<std::string>{"Add", "Run.."}));
}

// A picture as a row draws it, over magenta; empty outside the list.
std::vector<COLORREF> Pixels(const ui::ImageList& images, int index) {
  std::vector<COLORREF> pixels;
  // An index out of range, such as a negative image index for a row that has no picture yet, gives
  // an empty vector, which equals only another empty result.
  if (index < 0 || index >= images.Count()) return pixels;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made compatible with the screen DC and not the memory DC, which would give a
  // monochrome bitmap.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, images.Width(), images.Height());
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, images.Width(), images.Height()};
  // The magenta fill shows through the transparent parts of the icon, so two results compare by
  // what is actually drawn.
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  DeleteObject(magenta);
  ImageList_Draw(images.Handle(), index, dc, 0, 0, ILD_NORMAL);
  // Pixels are stored row by row, top to bottom, so a 16 by 16 list gives 256 entries.
  for (int y = 0; y < images.Height(); ++y)
    for (int x = 0; x < images.Width(); ++x) pixels.push_back(GetPixel(dc, x, y));
  // The old object is selected back first, because a bitmap still selected into a DC cannot be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// The rows' shell pictures come once the window is shown and idle, each row with the picture of its own
// icon file (as a load gives them at once later), also when rows were selected, toggled, deleted or
// reloaded before they came.
TEST_F(AutorunWindowTest, RowPicturesComeOnceTheShownWindowIsIdleAndFollowTheRows) {
  // programs is the folder of the running test executable. nowhere names a file that does not
  // exist, so it gets whatever picture a missing file gets.
  const std::string programs = sys::ExtractFilePath(sys::ModuleFileName()), nowhere = "c:\\zarnik\\missing.exe";
  // Places in this order: a row that goes shifts the ones after it.
  std::string own = ValueName(8, "pic_own"), missing = ValueName(9, "pic_missing"),
              quoted = ValueName(10, "pic_quoted");
  WriteValue(8, own, REG_SZ, programs + "brosmick.exe");
  WriteValue(9, missing, REG_SZ, nowhere);
  WriteValue(10, quoted, REG_SZ, "\"" + programs + "zarnik_test_service.exe\" /m");
  const std::string text = StartupFile(kUserStartupPlace, "zarnik_pic.txt");
  std::ofstream(std::filesystem::path(sys::Widen(text))) << "x";
  // The reference picture is what AddFileIcon puts into a fresh image list for the icon file; each
  // row's image is compared with it.
  auto picture = [](const std::string& iconFile) {
    ui::ImageList reference(nullptr, "Reference");
    return Pixels(reference, AddFileIcon(reference, iconFile));
  };
  // A picture on a wrong row shows.
  ASSERT_NE(picture(programs + "brosmick.exe"), picture(nowhere));
  ASSERT_NE(picture(text), picture(nowhere));
  // Each row's drawn image must match the reference for the iconFile of its own model row, so a
  // picture left on a shifted index fails.
  auto expectTheirPictures = [&] {
    TForm1& f = Form();
    ASSERT_EQ(Program().rows.size(), static_cast<size_t>(f.ListView2->Count()));
    for (int i = 0; i < f.ListView2->Count(); ++i)
      EXPECT_EQ(Pixels(*f.IconsList, f.ListView2->ItemImage(i)), picture(Program().rows[i].iconFile))
          << f.ListView2->ItemText(i);
  };

  Start();
  TForm1& f = Form();
  ASSERT_TRUE(IsWindowVisible(f.Handle()));
  ASSERT_GE(Row("zarnik_pic.txt"), 0);
  // Right after Start the window is shown, yet the image list is empty and every row's image index
  // is negative.
  EXPECT_EQ(f.IconsList->Count(), 0);
  for (int i = 0; i < f.ListView2->Count(); ++i) EXPECT_LT(f.ListView2->ItemImage(i), 0) << i;
  // A toggle and a delete run before the pictures come. Deleting own's row moves the selection to
  // missing's row, which comes next in place order.
  Select(Row(quoted));
  f.Enbl_Dsbl->Execute();
  Select(Row(own));
  dialogs.ExpectMessage(own, IDYES);
  f.Delete->Execute();
  ASSERT_EQ(Row(own), -1);
  ASSERT_EQ(f.ListView2->ItemText(f.ListView2->ItemIndex()), missing);
  EXPECT_EQ(f.IconsList->Count(), 0);
  // The idle pass fills in the pictures, and the selection stays where it was.
  uitest::PumpIdle();
  EXPECT_EQ(f.ListView2->ItemText(f.ListView2->ItemIndex()), missing);
  expectTheirPictures();
  // Later loads give the pictures at once.
  VisitPage(2);
  expectTheirPictures();

  // A reload before they came, with a row gone meanwhile.
  Start();
  Select(Row(quoted));
  Form().Enbl_Dsbl->Execute();
  {
    sys::Registry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(RegistryKeyPath(9), false));
    ASSERT_TRUE(registry.DeleteValue(missing));
  }
  // VisitPage(2) reloads the rows: the removed value's row is gone and the image list again starts
  // empty until the idle pass.
  VisitPage(2);
  ASSERT_EQ(Row(missing), -1);
  EXPECT_EQ(Form().IconsList->Count(), 0);
  uitest::PumpIdle();
  expectTheirPictures();
}

// F2 on a row whose program file is missing shows the not-found message with the path stripped of
// its arguments, and starts nothing.
TEST_F(AutorunWindowTest, GoToFileOnAFileThatIsNotThereSaysSo) {
  std::string name = ValueName(8, "missing");
  WriteValue(8, name, REG_SZ, "c:\\zarnik\\missing.exe /x");
  Start();
  Select(Row(name));
  dialogs.ExpectMessage("The Specified file is not found!\n\rc:\\zarnik\\missing.exe", IDOK);
  uitest::PostKey(Form().ListView2->Handle(), VK_F2);
  uitest::Pump();
  EXPECT_TRUE(launcher.calls.empty());
}

}  // namespace
