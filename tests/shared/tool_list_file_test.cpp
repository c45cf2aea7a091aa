/*
 * Tests reading and editing a tool list kept as an INI file whose sections are named by numbers.
 * Each test writes its file into a fresh temporary folder. It then checks the file through the
 * shared readers, which return ToolEntry values, or through the writers, which take a
 * ToolEntryEdit. Reading decides which entries are offered on a system, their captions and their
 * commands. Adding, saving and deleting must keep the numbering of the sections consistent.
 */
#include "shared/tool_list_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "sys/ini.h"

namespace {

using shared::ToolEntry;
using shared::ToolEntryEdit;
using testing_support::TempFolder;

// Four sections: a tool with one system-specific command and an empty Russian name, a separator, a
// disabled tool, and a tool whose PathXP key is present but empty.
constexpr const char* kList =
    "[1]\r\nEnabled=1\r\nSystem=NT,2000,XP\r\nName_english=Services\r\nName_russian=\r\nName_german=Dienste\r\n"
    "Path=control.exe\r\nPathXP=services.msc\r\n"
    "[2]\r\nSeparator=1\r\nEnabled=1\r\nSystem=XP\r\nPath=ignored.exe\r\n"
    "[3]\r\nEnabled=0\r\nSystem=XP\r\nName_english=Hidden\r\nPath=hidden.exe\r\n"
    "[4]\r\nEnabled=1\r\nSystem=98,ME\r\nName_english=Old\r\nPath=old.exe\r\nPathXP=\r\n";

// Caption falls back to the English name when a language's name is missing or empty. Name returns
// the raw value: an empty string when the key exists but is empty, and nullopt when the key is
// absent. Command prefers Path plus the system name when that key holds text, and otherwise uses
// Path.
TEST(ToolListFile, ReadsEntriesWithTheCaptionAndCommandRules) {
  TempFolder folder;
  std::vector<ToolEntry> entries = shared::ReadToolListFile(folder.Write("telquara_tools.ini", kList));
  ASSERT_EQ(entries.size(), 4u);
  const ToolEntry& services = entries[0];
  EXPECT_EQ(services.number, 1);
  // IsOfferedOn needs the system in the comma list of System, so "98" fails against "NT,2000,XP".
  EXPECT_TRUE(services.IsOfferedOn("XP"));
  EXPECT_TRUE(services.IsOfferedOn("NT"));
  EXPECT_FALSE(services.IsOfferedOn("98"));
  EXPECT_EQ(services.Command("XP"), "services.msc");
  EXPECT_EQ(services.Command("2000"), "control.exe");
  EXPECT_EQ(services.Caption("german"), "Dienste");
  EXPECT_EQ(services.Caption("russian"), "Services");  // present but empty falls back
  EXPECT_EQ(services.Caption("french"), "Services");
  EXPECT_EQ(services.Name("russian"), "");  // the control center's rule tells them apart
  EXPECT_EQ(services.Name("french"), std::nullopt);

  // A separator is not offered even though its section says Enabled=1 and System=XP.
  EXPECT_TRUE(entries[1].IsSeparator());
  EXPECT_FALSE(entries[1].IsOfferedOn("XP"));
  EXPECT_FALSE(entries[2].IsOfferedOn("XP"));  // disabled: listed, not offered
  EXPECT_EQ(entries[2].Caption("english"), "Hidden");
  EXPECT_EQ(entries[3].Command("XP"), "old.exe");  // an empty system command gives Path
  EXPECT_TRUE(entries[3].IsOfferedOn("ME"));

  // A file that does not exist reads as an empty list, not as a failure.
  EXPECT_TRUE(shared::ReadToolListFile(folder.Path() + "\\missing.ini").empty());
}

// Only sections named by a plain number are read: [options] is skipped, and so is [01]. The
// numbers 3 and 4 are missing and do not stop the read. Entries come back in numeric order, so [2]
// lands before [5] even though the file has them the other way round.
TEST(ToolListFile, GapsInTheNumberingAreSkippedAndEveryNumberedSectionIsRead) {
  TempFolder folder;
  sys::IniReader ini(folder.Write("systemtools.cfg",
                                  "[1]\r\nName_english=One\r\n[options]\r\nx=1\r\n[5]\r\nName_english="
                                  "Five\r\n[2]\r\nName_english=Two\r\n[01]\r\nName_english=Z\r\n"));
  std::vector<ToolEntry> entries = shared::ReadToolList(ini);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Caption("english"), "One");
  EXPECT_EQ(entries[1].Caption("english"), "Two");
  EXPECT_EQ(entries[2].number, 5);
  EXPECT_EQ(entries[2].Caption("english"), "Five");
}

// AddToolEntry returns the number of the section it wrote: one past the highest numbered section,
// not the count plus one. With [1], [3] and [4], the count would give 4, so the result is 5.
// Sections such as [options] and [01] are ignored, so [2] alone gives 3.
TEST(ToolListFile, AddWritesAfterTheHighestSectionNeverOverAnExistingOne) {
  TempFolder folder;
  ToolEntryEdit tool;
  tool.names = {{"english", "New"}};
  tool.path = "new.exe";
  struct Case {
    const char* file;
    int expected;
  } cases[] = {
      {"", 1},
      {"[1]\r\nPath=a\r\n[2]\r\nPath=b\r\n[3]\r\nPath=c\r\n[4]\r\nPath=d\r\n[5]\r\nPath=e\r\n", 6},
      // Three sections: the next row number would be 4, which is taken.
      {"[1]\r\nPath=a\r\n[3]\r\nPath=c\r\n[4]\r\nPath=d\r\n", 5},
      {"[options]\r\nx=1\r\n[2]\r\nPath=b\r\n[01]\r\nPath=z\r\n", 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    sys::IniFile file(folder.Write("tools" + std::to_string(++n) + ".ini", c.file));
    EXPECT_EQ(shared::AddToolEntry(file, tool), c.expected) << c.file;
    // The new command must sit in the returned section, and the section just below it must not
    // carry the new command.
    EXPECT_EQ(file.ReadString(std::to_string(c.expected), "Path", ""), "new.exe");
    if (c.expected > 1) {
      EXPECT_NE(file.ReadString(std::to_string(c.expected - 1), "Path", ""), "new.exe");
    }
  }
}

TEST(ToolListFile, SaveWritesAToolOrOnlyTheSeparatorMark) {
  TempFolder folder;
  sys::IniFile file(folder.Write("tools.ini", "[1]\r\nSeparator=1\r\nPathXP=old.exe\r\nPath98=old98.exe\r\n"));
  ToolEntryEdit tool;
  tool.enabled = false;
  tool.names = {{"english", "Editor"}, {"russian", "Redaktor"}};
  // Flags at positions 3 to 5 are the ones written back as "NT,2000,XP", as checked below.
  tool.systems = {false, false, false, true, true, true, false};
  tool.systemPaths[0] = "notepad95.exe";  // Path95
  ASSERT_TRUE(shared::SaveToolEntry(file, 1, tool));
  EXPECT_FALSE(file.ValueExists("1", "Separator"));
  EXPECT_EQ(file.ReadString("1", "Enabled", ""), "0");
  EXPECT_EQ(file.ReadString("1", "System", ""), "NT,2000,XP");
  EXPECT_EQ(file.ReadString("1", "Name_russian", ""), "Redaktor");
  EXPECT_TRUE(file.ValueExists("1", "Path"));  // written even when empty
  EXPECT_EQ(file.ReadString("1", "Path95", ""), "notepad95.exe");
  EXPECT_FALSE(file.ValueExists("1", "PathXP"));
  EXPECT_FALSE(file.ValueExists("1", "Path98"));

  // One name pair is returned per requested language, in the order asked. A language with no key,
  // such as german here, gets an empty text.
  ToolEntryEdit loaded = shared::LoadToolEntry(file, 1, {"english", "russian", "german"});
  EXPECT_FALSE(loaded.separator);
  EXPECT_FALSE(loaded.enabled);
  ASSERT_EQ(loaded.names.size(), 3u);
  EXPECT_EQ(loaded.names[1].second, "Redaktor");
  EXPECT_EQ(loaded.names[2].second, "");
  EXPECT_EQ(loaded.systems, tool.systems);
  EXPECT_EQ(loaded.systemPaths, tool.systemPaths);

  // Saving a separator writes Separator=1 and leaves Path empty, while other keys such as Path95
  // stay in the section. Loading it back ignores those keys: it reports the entry enabled, with no
  // names and an empty system path.
  ToolEntryEdit separator;
  separator.separator = true;
  separator.path = "not written";
  ASSERT_TRUE(shared::SaveToolEntry(file, 1, separator));
  EXPECT_EQ(file.ReadString("1", "Separator", ""), "1");
  EXPECT_EQ(file.ReadString("1", "Path95", ""), "notepad95.exe");  // the other keys stay
  EXPECT_EQ(file.ReadString("1", "Path", "?"), "");
  ToolEntryEdit shown = shared::LoadToolEntry(file, 1, {"english"});
  EXPECT_TRUE(shown.separator);
  EXPECT_TRUE(shown.enabled);
  EXPECT_TRUE(shown.names.empty());
  EXPECT_EQ(shown.systemPaths[0], "");

  // Section 9 does not exist, so every key is absent.
  EXPECT_TRUE(shared::LoadToolEntry(file, 9, {"english"}).enabled);  // a missing Enabled means enabled
}

// Deleting section 2 moves sections 3 and 4 down to 2 and 3 with all their keys, and the old last
// section is removed.
TEST(ToolListFile, DeleteMovesTheLaterEntriesDown) {
  TempFolder folder;
  sys::IniFile file(folder.Write("tools.ini", kList));
  ASSERT_TRUE(shared::DeleteToolEntry(file, 2));
  std::vector<ToolEntry> entries = shared::ReadToolListFile(file.FileName());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Caption("english"), "Services");
  EXPECT_EQ(entries[1].Caption("english"), "Hidden");
  EXPECT_EQ(entries[2].Caption("english"), "Old");
  EXPECT_EQ(entries[2].Value("System"), "98,ME");
  // The PathXP key is empty in the source, yet it survives the move as a key.
  EXPECT_TRUE(entries[2].Has("PathXP"));
  EXPECT_FALSE(file.SectionExists("4"));
}

}  // namespace
