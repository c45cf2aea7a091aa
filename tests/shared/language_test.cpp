/*
 * Tests the language helpers: screening language names, building the paths of language and flag
 * files, scanning a folder for one program's language files, filling a numbered message table from
 * an IniReader with defaults, and reading form captions. Every test writes the files it needs into
 * its own TempFolder.
 */
#include "shared/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"
#include "sys/ini.h"

using testing_support::TempFolder;

TEST(LanguageFile, UnsafeNamesReadAsEnglish) {
  // Plain names come back unchanged, including the empty name and one with a hyphen. Any name
  // holding a backslash, slash, colon or ".." becomes "english".
  for (const char* name : {"english", "russian", "", "deutsch-de"}) EXPECT_EQ(shared::SafeLanguageName(name), name);
  for (const char* name : {"..\\..\\evil", "a/b", "c:", "x\\y", "a..b", ".."})
    EXPECT_EQ(shared::SafeLanguageName(name), "english") << name;

  EXPECT_EQ(shared::LanguageFilePath("C:\\Suite\\", "telquara_", "russian"),
            "C:\\Suite\\Language\\telquara_russian.lng");
  // LanguageFilePath screens the name the same way, so the result stays inside the Language
  // folder.
  EXPECT_EQ(shared::LanguageFilePath("C:\\Suite\\", "ralvinto_", "\\..\\..\\secret"),
            "C:\\Suite\\Language\\ralvinto_english.lng");
  EXPECT_EQ(shared::FlagIconPath("C:\\Suite\\", "russian"), "C:\\Suite\\Language\\russian.ico");
  // FlagIconPath keeps an empty name as it is, giving a bare ".ico".
  EXPECT_EQ(shared::FlagIconPath("C:\\Suite\\", ""), "C:\\Suite\\Language\\.ico");
}

TEST(LanguageList, ListsLanguageFilesOfThePrefixOnly) {
  TempFolder folder;
  std::string language = folder.MakeFolder("Language");
  folder.Write("Language\\telquara_english.lng", "[main]\r\nDisplayname=English\r\nname=english\r\n");
  // The expected list shows that these still count: a name with the prefix after other text, an
  // upper-case extension, and upper-case section and key names. A prefix in other case, other
  // extensions, another prefix and a folder are left out.
  folder.Write("Language\\old_telquara_russian.LNG", "[MAIN]\r\ndisplayname=Russian\r\nNAME=russian\r\n");
  // A file without a main section is still listed, with empty display name and name.
  folder.Write("Language\\telquara_bare.lng", "[messages]\r\n0=x\r\n");
  folder.Write("Language\\Telquara_german.lng", "[main]\r\nDisplayname=German\r\n");
  folder.Write("Language\\telquara_notes.txt", "[main]\r\nDisplayname=Notes\r\n");
  folder.Write("Language\\telquara_copy.lng.bak", "[main]\r\nDisplayname=Backup\r\n");
  folder.Write("Language\\vistomel_english.lng", "[main]\r\nDisplayname=Cleaner\r\n");
  folder.MakeFolder("Language\\telquara_folder.lng");

  shared::LanguageList list = shared::ScanLanguageList(language, "telquara_");
  // The three vectors run in parallel, one index per file.
  ASSERT_EQ(list.paths.size(), 3u);
  ASSERT_EQ(list.displayNames.size(), 3u);
  ASSERT_EQ(list.names.size(), 3u);
  struct Entry {
    std::string path, displayName, name;
    bool operator<(const Entry& o) const { return path < o.path; }
    bool operator==(const Entry& o) const = default;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < list.paths.size(); ++i)
    entries.push_back({list.paths[i], list.displayNames[i], list.names[i]});
  // Sorting by path keeps the check independent of the order the scan returns files in.
  std::sort(entries.begin(), entries.end());
  std::vector<Entry> expected = {{language + "\\old_telquara_russian.LNG", "Russian", "russian"},
                                 {language + "\\telquara_bare.lng", "", ""},
                                 {language + "\\telquara_english.lng", "English", "english"}};
  EXPECT_EQ(entries, expected);

  // A trailing backslash on the folder gives the same paths.
  EXPECT_EQ(shared::ScanLanguageList(language + "\\", "telquara_").paths.size(), 3u);
}

TEST(LanguageList, MissingOrEmptyFolderGivesEmptyList) {
  TempFolder folder;
  // Both a missing folder and an existing empty one must give an empty list.
  EXPECT_TRUE(shared::ScanLanguageList(folder.Path() + "\\Language", "telquara_").paths.empty());
  EXPECT_TRUE(shared::ScanLanguageList(folder.MakeFolder("Language"), "telquara_").paths.empty());
}

TEST(MessageTable, MissingOrEmptyKeysTakeTheDefaultOthersStayEmpty) {
  TempFolder folder;
  sys::IniReader file(
      folder.Write("telquara_test.lng", "[Messages]\r\n1=\r\n2=Custom two\r\n3=\r\n70=Seventy\r\n120=Last\r\n"));
  constexpr std::string_view defaults[] = {"zero", "one", "two"};
  shared::MessageTable table;
  // Defaults cover numbers 0 to 2 only. The file's section is read although its case differs from
  // the later "[messages]" file.
  table.Fill(file, defaults);
  EXPECT_EQ(table[0], "zero");  // missing
  EXPECT_EQ(table[1], "one");   // empty
  EXPECT_EQ(table[2], "Custom two");
  EXPECT_EQ(table[3], "");  // empty, no default
  // Numbers with no file text and no default read as empty, and so do numbers past the end or
  // negative ones.
  EXPECT_EQ(table[4], "");
  EXPECT_EQ(table[70], "Seventy");
  EXPECT_EQ(table[120], "Last");
  EXPECT_EQ(table[121], "");
  EXPECT_EQ(table[-1], "");

  // A missing file gives every default.
  sys::IniReader missing(folder.Path() + "\\none.lng");
  // Filling again replaces the earlier contents, so 70 from the first file is gone.
  table.Fill(missing, defaults);
  EXPECT_EQ(table[1], "one");
  EXPECT_EQ(table[2], "two");
  EXPECT_EQ(table[70], "");

  // Added texts are defaults at their numbers like the designed ones; one past the designed table makes
  // the table hold its number, read from the file like the others; a negative one is ignored.
  constexpr shared::AddedMessage added[] = {
      {3, "three"}, {70, "seventy"}, {100, "hundred"}, {123, "added"}, {-1, "none"}};
  table.Fill(file, defaults, added);
  EXPECT_EQ(table[3], "three");  // empty
  // 70 keeps the file's text over its added default, since the key is present and not empty.
  EXPECT_EQ(table[70], "Seventy");
  EXPECT_EQ(table[100], "hundred");  // missing
  EXPECT_EQ(table[4], "");
  EXPECT_EQ(table[121], "");
  EXPECT_EQ(table[123], "added");
  EXPECT_EQ(table[124], "");
  EXPECT_EQ(table[-1], "");
  // An added number past the designed table is read from the file like the others.
  sys::IniReader withAdded(folder.Write("telquara_added.lng", "[messages]\r\n123=Given\r\n"));
  table.Fill(withAdded, defaults, added);
  EXPECT_EQ(table[123], "Given");
}

TEST(Caption, MissingKeyKeepsTheTextEmptyKeyEmptiesIt) {
  TempFolder folder;
  sys::IniReader file(folder.Write("telquara_test.lng", "[SearchForm]\r\n0=Suche\r\n1=\r\n"));
  // The section name matches ignoring case. An empty key empties the caption, while a missing key
  // or section keeps the given text.
  EXPECT_EQ(shared::ReadCaption(file, "searchform", 0, "Search"), "Suche");
  EXPECT_EQ(shared::ReadCaption(file, "SearchForm", 1, "Search text"), "");
  EXPECT_EQ(shared::ReadCaption(file, "SearchForm", 6, "Where"), "Where");
  EXPECT_EQ(shared::ReadCaption(file, "Tips Form", 0, "Tips"), "Tips");
}
