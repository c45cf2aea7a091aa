// The Tools menu from a tools file for several languages and systems, running its commands, and the tool
// editor writing entries.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "shared/tool_list_file.h"
#include "support/recording_launcher.h"
#include "support/temp_folder.h"
#include "sys/ini.h"
#include "sys/launcher.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/tooleditform.h"
#include "tweakmanager/windows/tools_menu.h"
#include "ui/application.h"
#include "ui/menu.h"

using namespace tweakmanager;

namespace {

// Four tool sections with CRLF line ends. Section 1 is enabled for NT, 2000 and XP, with a german
// name and an XP-only path. Section 2 is a separator whose name is ignored. Section 3 is disabled.
// Section 4 is for 95 and 98 and has an empty german name.
constexpr const char* kTools =
    "[1]\r\nEnabled=1\r\nSystem=NT,2000,XP\r\nName_english=Services\r\nName_german=Dienste\r\n"
    "Path=services.msc\r\nPathXP=%windir%\\system32\\services.msc\r\n"
    "[2]\r\nSeparator=1\r\nName_english=ignored\r\n"
    "[3]\r\nEnabled=0\r\nSystem=XP\r\nName_english=Hidden\r\nPath=hidden.exe\r\n"
    "[4]\r\nEnabled=1\r\nSystem=95,98\r\nName_english=Old\r\nName_german=\r\nPath=old.exe\r\n";

// One menu item as caption and hint. The defaulted equality lets whole vectors of rows go through
// EXPECT_EQ.
struct MenuRow {
  std::string caption, hint;
  bool operator==(const MenuRow&) const = default;
};

// Collects the direct child items of the menu, in their order.
std::vector<MenuRow> Rows(const ui::MenuItem& menu) {
  std::vector<MenuRow> rows;
  for (const ui::MenuItem* item : menu.Items()) rows.push_back({item->Caption(), item->Hint()});
  return rows;
}

// Each case refills the same menu, and the expected menu holds only that case's items, so
// FillToolsMenu replaces what an earlier call put there. The menu keeps enabled entries for the
// given system, and every case includes the separator. The returned grid lists all four entries in
// the given language, each with the path for that system.
TEST(ToolsMenu, OffersTheEntriesOfTheSystemInTheLanguage) {
  testing_support::TempFolder folder;
  sys::IniReader file(folder.Write("telquara_tools.ini", kTools));
  std::vector<shared::ToolEntry> entries = shared::ReadToolList(file);
  ui::PopupMenu menu(nullptr, "Tools1");

  struct Case {
    const char* language;
    const char* os;
    std::vector<MenuRow> menu;
    ToolGridRows grid;
  };
  // On 98 the grid shows Path, because PathXP applies only to XP. The menu on 98 drops Services
  // (wrong system) and Hidden (disabled).
  const Case cases[] = {
      {"german",
       "XP",
       {{"Dienste", "%windir%\\system32\\services.msc"}, {"-", ""}},
       {{"Dienste", "%windir%\\system32\\services.msc"}, {"-", ""}, {"Hidden", "hidden.exe"}, {"Old", "old.exe"}}},
      {"english",
       "2000",
       {{"Services", "services.msc"}, {"-", ""}},
       {{"Services", "services.msc"}, {"-", ""}, {"Hidden", "hidden.exe"}, {"Old", "old.exe"}}},
      {"german",
       "98",
       {{"-", ""}, {"Old", "old.exe"}},  // an empty caption falls back to english
       {{"Dienste", "services.msc"}, {"-", ""}, {"Hidden", "hidden.exe"}, {"Old", "old.exe"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.os);
    // Fills the menu and returns the settings grid rows in one call, for the same language and
    // system.
    ToolGridRows grid = FillToolsMenu(menu.Items(), entries, c.language, c.os);
    EXPECT_EQ(Rows(menu.Items()), c.menu);
    EXPECT_EQ(grid, c.grid);
  }
}

// The first click starts the XP-specific path as written. When starting fails, the click falls
// back to a shell "open" of the same command with %windir% replaced.
TEST(ToolsMenu, ItemsRunTheirCommandsAndFallBackToTheShell) {
  testing_support::TempFolder folder;
  sys::IniReader file(folder.Write("telquara_tools.ini", kTools));
  ui::PopupMenu menu(nullptr, "Tools1");
  FillToolsMenu(menu.Items(), shared::ReadToolList(file), "english", "XP");
  sys::RecordingLauncher launcher;
  {
    // While the scope lives, launches made by the clicks are recorded in launcher.calls instead of
    // run, and the asserts below read that list.
    sys::LauncherScope scope(launcher);
    menu.Items().Items()[0]->Click();
    // From here on the recorder reports failure, which drives the second click into the shell
    // fallback.
    launcher.succeed = false;
    menu.Items().Items()[0]->Click();
  }

  // One call comes from the first click and two from the second: the failed start and then the
  // shell open.
  ASSERT_EQ(launcher.calls.size(), 3u);
  EXPECT_EQ(launcher.calls[0].kind, "start");
  EXPECT_EQ(launcher.calls[0].file, "%windir%\\system32\\services.msc");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
  EXPECT_EQ(launcher.calls[2].kind, "shell");
  EXPECT_EQ(launcher.calls[2].verb, "open");
  // Lower-casing before the search catches %WINDIR% in any case, so this proves the variable was
  // replaced and not just written in another case.
  EXPECT_EQ(sys::LowerCase(launcher.calls[2].file).find("%windir%"), std::string::npos);
  EXPECT_TRUE(sys::EndsText("\\system32\\services.msc", launcher.calls[2].file));
}

// The editor over the program's tools file.
class ToolEditorTest : public ::testing::Test {
 protected:
  // Appends section 6 after a gap at 5, so adding has to look past the gap. The file is installed
  // as the program's tools file before the editor is fetched. Name row 0 is english and row 1 is
  // german, in the order of languages.
  ToolEditorTest() {
    file_ = folder_.Write("telquara_tools.ini", std::string(kTools) + "[6]\r\nName_english=After a gap\r\n");
    Program().toolsFile = std::make_unique<sys::IniFile>(file_);
    // editor_ is a plain pointer to the form kept by Forms(); the fixture does not own it.
    editor_ = &*Forms().Tooleditform;
    editor_->languages = {"english", "german"};
  }

  testing_support::TempFolder folder_;
  std::string file_;
  TTooleditform* editor_;
};

TEST_F(ToolEditorTest, EditsAnEntryAndAddsAfterTheHighestSection) {
  // entry picks the section that LoadToolEntry reads from the file.
  editor_->entry = 1;
  editor_->LoadToolEntry(*Program().toolsFile);
  ASSERT_EQ(editor_->NameRows(), 2);
  EXPECT_EQ(editor_->NameEdit(1)->Text(), "Dienste");
  EXPECT_TRUE(editor_->CheckBox1->Checked());
  // System box rows follow OsCodeRow order: 0 is 95 (not listed, so unchecked) and 5 is XP
  // (checked).
  EXPECT_FALSE(editor_->SystemBoxes[0]->Checked());
  EXPECT_TRUE(editor_->SystemBoxes[5]->Checked());
  // Edit1 shows the shared Path, and each system edit shows that system's own path key.
  EXPECT_EQ(editor_->Edit1->Text(), "services.msc");
  EXPECT_EQ(editor_->SystemEdits[5]->Text(), "%windir%\\system32\\services.msc");

  // Tag 1 saves back into the loaded section, so savedEntry stays 1. Unchecking box 3 drops NT
  // from "NT,2000,XP", and clearing the XP edit removes the PathXP key instead of writing it
  // empty.
  editor_->SetTag(1);
  editor_->NameEdit(1)->SetText("Systemdienste");
  editor_->SystemBoxes[3]->SetChecked(false);
  editor_->SystemEdits[5]->SetText("");
  editor_->BitBtn1Click();
  EXPECT_EQ(editor_->savedEntry, 1);
  sys::IniFile& tools = *Program().toolsFile;
  EXPECT_EQ(tools.ReadString("1", "Name_german", ""), "Systemdienste");
  EXPECT_EQ(tools.ReadString("1", "System", ""), "2000,XP");
  EXPECT_FALSE(tools.ValueExists("1", "PathXP"));

  // Adding starts from the selected entry and lands after section 6, not on the gap at 5.
  editor_->SetTag(0);
  // With tag 0 the loaded entry 4 is only a template. Its Path old.exe is copied, and the new
  // section is 7, one above the highest existing section 6.
  editor_->entry = 4;
  editor_->LoadToolEntry(tools);
  editor_->NameEdit(0)->SetText("New tool");
  editor_->BitBtn1Click();
  EXPECT_EQ(editor_->savedEntry, 7);
  EXPECT_EQ(tools.ReadString("7", "Name_english", ""), "New tool");
  EXPECT_EQ(tools.ReadString("7", "Path", ""), "old.exe");
  // Section 6 is left as it was by the add.
  EXPECT_EQ(tools.ReadString("6", "Name_english", ""), "After a gap");

  // A separator entry shows empty names and systems and is enabled.
  editor_->entry = 2;
  // Section 2 has only Separator and Name_english. It still loads as enabled, with the separator
  // box checked and no path.
  editor_->LoadToolEntry(tools);
  EXPECT_TRUE(editor_->CheckBox2->Checked());
  EXPECT_TRUE(editor_->CheckBox1->Checked());
  EXPECT_EQ(editor_->Edit1->Text(), "");
}

}  // namespace

namespace {

// The settings page's tool rows as caption "|" command.
std::vector<std::string> GridRows() {
  std::vector<std::string> rows;
  // Each row is a caption and command pair, so an empty caption gives "|command" and a keyless
  // section gives "|".
  for (const auto& [caption, command] : Program().toolRows) rows.push_back(caption + "|" + command);
  return rows;
}

// Writes the named fixture into the folder as the tools file and installs it. The main form is
// fetched before LoadTools fills Program().toolRows from the file.
void UseToolsFile(const testing_support::TempFolder& folder, const std::string& fixture) {
  Program().toolsFile =
      std::make_unique<sys::IniFile>(folder.Write("telquara_tools.ini", testing_support::Fixture(fixture)));
  Forms().mainform.Get();
  LoadTools(Program());
}

}  // namespace

// Past a gap, grid rows and section numbers differ: row 1 is section 3. AddToolEntry returns the
// section it wrote, 4, one above the highest, and a reload lists it as a third row.
TEST(ToolsFileFaults, AfterAGapEveryToolShowsAndAnAddedOneToo) {
  testing_support::TempFolder folder;
  UseToolsFile(folder, "tools_gap.ini");
  ASSERT_EQ(Program().toolRows.size(), 2u);
  EXPECT_EQ(Program().toolRows[1].first, "c");
  EXPECT_EQ(ToolSectionOfRow(Program(), 1), 3);
  shared::ToolEntryEdit added;
  added.names = {{"english", "new"}};
  ASSERT_EQ(shared::AddToolEntry(*Program().toolsFile, added), 4);
  LoadTools(Program());
  ASSERT_EQ(Program().toolRows.size(), 3u);
  EXPECT_EQ(Program().toolRows[2].first, "new");
}

// In both files the keyless section shows as a row of its own. Deleting the tool of row 0 removes
// that tool and the keyless row next to it, and keeps the remaining rows in order.
TEST(ToolsFileFaults, DeletingBesideAKeylessSectionKeepsEveryOtherTool) {
  const struct {
    const char* fixture;
    std::vector<std::string> before, after;
  } cases[] = {
      {"tools_keyless_section.ini", {"a|", "|", "c|", "d|"}, {"c|", "d|"}},
      {"tools_keyless_section_fuzzed.ini",
       {"Notepad|%windir%\\system32\\notepad.exe", "|", "Registry editor|regedit.exe", "|calc.exe"},
       {"Registry editor|regedit.exe", "|calc.exe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    testing_support::TempFolder folder;
    // The grid's command column depends on the system code, so it is set before the file is
    // loaded.
    Program().osCode = "XP";
    UseToolsFile(folder, c.fixture);
    EXPECT_EQ(GridRows(), c.before);
    // DeleteTool takes a section number, found from the grid row, and returns whether it deleted.
    ASSERT_TRUE(DeleteTool(Program(), ToolSectionOfRow(Program(), 0)));
    EXPECT_EQ(GridRows(), c.after);
  }
}
