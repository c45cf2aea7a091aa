// The system tools list: which entries of systemtools.cfg are offered, their names, commands and
// pictures, the menus, reloading, and starting a tool.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "fixture.h"

using namespace controlcenter;
using controlcenter_test::ControlCenterTest;

namespace {

// The captions of a menu's items in order; the expected lists give separators as "-".
std::vector<std::string> Captions(const ui::MenuItem& menu) {
  std::vector<std::string> captions;
  for (const ui::MenuItem* item : menu.Items()) captions.push_back(item->Caption());
  return captions;
}

// Each row as its first and second column joined by "|", i.e. name and command.
std::vector<std::string> Rows(const ui::ListView& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.Count(); ++i) rows.push_back(list.ItemText(i, 0) + "|" + list.ItemText(i, 1));
  return rows;
}

// BuiltInToolImage matches the whole command without regard to case: "SERVICES.MSC" gives 1, and
// two different commands can share picture 5. A command with arguments, a full path or an empty
// command matches nothing and gives -1.
TEST(BuiltInToolImageTest, WholeCommandComparedLowerCased) {
  struct Case {
    const char* command;
    int image;
  } cases[] = {{"control.exe", 0},
               {"SERVICES.MSC", 1},
               {"gpedit.msc", 5},
               {"ntmsmgr.msc", 5},
               {"ipconfig.exe", 15},
               {"control.exe appwiz.cpl", -1},
               {"%SystemRoot%\\system32\\services.msc", -1},
               {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(BuiltInToolImage(c.command), c.image) << c.command;
}

// Only sections with Enabled=1 whose System list names the current OS are offered. Rows follow the
// section number, not the order in the file, and a missing number ([5]) is skipped. A Separator
// section gives "-" in the menus on every OS but no row. On XP, PathXP replaces Path. The name is
// Name_<language>, and an empty German name stays empty rather than falling back to English.
TEST_F(ControlCenterTest, OffersTheNumberedEntriesForTheSystemAndLanguage) {
  folder.Write(
      "systemtools.cfg",
      "[1]\r\nEnabled=1\r\nSystem=NT,2000,XP,2003\r\nName_english=Services\r\nName_german=Dienste\r\n"
      "Path=control.exe\r\nPathXP=services.msc\r\n"
      "[2]\r\nSeparator=1\r\n"
      "[6]\r\nEnabled=1\r\nSystem=XP\r\nName_english=After a gap\r\nPath=notepad.exe\r\n"
      "[3]\r\nEnabled=0\r\nSystem=XP\r\nName_english=Disabled\r\nPath=regedit.exe\r\n"
      "[4]\r\nEnabled=1\r\nSystem=XP\r\nName_german=\r\nName_english=Empty in German\r\nPath=SERVICES.MSC\r\n");
  struct Case {
    const char* os;
    const char* language;
    std::vector<std::string> rows;
    std::vector<int> images;
    std::vector<std::string> menu;
  } cases[] = {
      {"XP",
       "english",
       {"Services|services.msc", "Empty in German|SERVICES.MSC", "After a gap|notepad.exe"},
       {1, 1},
       {"Services", "-", "Empty in German", "After a gap"}},
      {"2000", "german", {"Dienste|control.exe"}, {0}, {"Dienste", "-"}},
      {"XP",
       "german",
       {"Dienste|services.msc", "|SERVICES.MSC", "After a gap|notepad.exe"},
       {1, 1},
       {"Dienste", "-", "", "After a gap"}},
      {"98", "english", {}, {}, {"-"}},
  };
  for (const Case& c : cases) {
    OwnProgramReset();
    osCode = c.os;
    language = c.language;
    Start();
    TForm1& form = Form();
    form.Action9->Execute();
    SCOPED_TRACE(std::string(c.os) + " " + c.language);
    EXPECT_EQ(Rows(*form.bsSkinListView3), c.rows);
    // Only the first two rows are checked: both services.msc spellings get built-in picture 1.
    for (size_t i = 0; i < c.images.size(); ++i)
      EXPECT_EQ(form.bsSkinListView3->ItemImage(static_cast<int>(i)), c.images[i]);
    EXPECT_EQ(Captions(*form.Systemtools1), c.menu);
    EXPECT_EQ(Captions(*form.Systemtools2), c.menu);
    // Every entry that is not a separator carries a non-empty hint.
    for (const ui::MenuItem* item : form.Systemtools1->Items()) {
      if (!item->IsSeparator()) {
        EXPECT_FALSE(item->Hint().empty());
      }
    }
  }
}

// Commands outside the built-in table get their file's picture from the shell, appended after the
// 16 built-in ones. The full services.msc path gets 16, and notepad.exe with %1 gets 17.
// NOTEPAD.EXE /p is the same file in other case, so it reuses 17, leaving 18 pictures in all.
TEST_F(ControlCenterTest, OtherCommandsGetTheirFileTypesPictureAndReloadingDoesNotGrowTheList) {
  folder.Write("systemtools.cfg",
               "[1]\r\nEnabled=1\r\nSystem=XP\r\nName_english=Services\r\nPath=%SystemRoot%\\system32\\services.msc\r\n"
               "[2]\r\nEnabled=1\r\nSystem=XP\r\nName_english=Notepad\r\nPath=notepad.exe %1\r\n"
               "[3]\r\nEnabled=1\r\nSystem=XP\r\nName_english=Notepad again\r\nPath=NOTEPAD.EXE /p\r\n");
  Start();
  TForm1& form = Form();
  // A file asked once: the second row of the same file shows the same picture.
  auto expectPictures = [&form] {
    ASSERT_EQ(form.bsSkinListView3->Count(), 3);
    EXPECT_EQ(form.bsSkinListView3->ItemImage(0), 16);
    EXPECT_EQ(form.bsSkinListView3->ItemImage(1), 17);
    EXPECT_EQ(form.bsSkinListView3->ItemImage(2), 17);
    EXPECT_EQ(form.SysUtilsImages->Count(), 18);
  };
  form.Action9->Execute();
  expectPictures();
  // Reloaded while another group shows: nothing is asked of the shell until the list shows again.
  form.Action1->Execute();
  // Reloading while another group shows drops the list back to the 16 built-in pictures and leaves
  // the rows without one (negative index).
  ApplyLanguage();
  EXPECT_EQ(form.SysUtilsImages->Count(), 16);
  EXPECT_LT(form.bsSkinListView3->ItemImage(0), 0);
  form.Action9->Execute();
  expectPictures();
  // Two reloads while the list shows keep both picture lists at 18 and the picture indexes
  // unchanged.
  ApplyLanguage();
  ApplyLanguage();
  EXPECT_EQ(form.SysUtilsImages->Count(), 18);
  EXPECT_EQ(form.SmallSysUtilsImages->Count(), 18);
  EXPECT_EQ(form.bsSkinListView3->ItemImage(1), 17);
}

// Without systemtools.cfg both menus are empty, not even holding the separator an entry like [2]
// would give.
TEST_F(ControlCenterTest, AMissingFileGivesAnEmptyList) {
  Start();
  Form().Action9->Execute();
  EXPECT_EQ(Form().bsSkinListView3->Count(), 0);
  EXPECT_TRUE(Form().Systemtools1->Items().empty());
  EXPECT_TRUE(Form().Systemtools2->Items().empty());
}

TEST_F(ControlCenterTest, MenuItemsAndListRowsStartTheirCommand) {
  folder.Write("systemtools.cfg",
               "[1]\r\nEnabled=1\r\nSystem=XP\r\nName_english=Editor\r\nPath=%windir%\\notepad.exe\r\n");
  Start();
  TForm1& form = Form();
  sys::RecordingLauncher launcher;
  // A failing launcher shows the fallback: first a direct start of the raw command, shown
  // normally, then a shell "open" with the environment variables expanded.
  launcher.succeed = false;
  sys::LauncherScope scope(launcher);
  ASSERT_EQ(form.Systemtools2->Items().size(), 1u);
  form.Systemtools2->Items()[0]->Click();
  ASSERT_EQ(launcher.calls.size(), 2u);
  EXPECT_EQ(launcher.calls[0].kind, "start");
  EXPECT_EQ(launcher.calls[0].file, "%windir%\\notepad.exe");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
  // Not started directly: opened by the shell, with the variables expanded.
  EXPECT_EQ(launcher.calls[1].kind, "shell");
  EXPECT_EQ(launcher.calls[1].verb, "open");
  // Lowercased because the expanded Windows folder may differ in case; this assumes the system
  // lives in c:\windows.
  EXPECT_EQ(sys::LowerCase(launcher.calls[1].file), "c:\\windows\\notepad.exe");

  launcher.calls.clear();
  // With a succeeding launcher only the direct start is made, with no shell fallback.
  launcher.succeed = true;
  form.bsSkinButton9->Click();
  // Pumped so the list is laid out before its item rectangle is read.
  uitest::Pump();
  // A click on the row's picture, as the user does.
  RECT item{};
  ListView_GetItemRect(form.bsSkinListView3->Handle(), 0, &item, LVIR_ICON);
  uitest::Click(form.bsSkinListView3->Handle(), {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].file, "%windir%\\notepad.exe");
  // A click beside every row starts nothing.
  launcher.calls.clear();
  // Cleared so the row the previous click selected cannot be what a click on empty space starts.
  form.bsSkinListView3->ClearSelection();
  uitest::Click(form.bsSkinListView3->Handle(),
                {form.bsSkinListView3->ClientWidth() - 5, form.bsSkinListView3->ClientHeight() - 5});
  EXPECT_TRUE(launcher.calls.empty());
}

}  // namespace
