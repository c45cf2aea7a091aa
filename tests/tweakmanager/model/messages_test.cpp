/*
 * Tests the built-in message table and ProgramLanguage loading a language file over it. A file
 * under Language, named by the prefix and the language name, replaces defaults by index where its
 * texts are non-empty. Indexes past the defaults are empty unless the file sets them. A missing
 * file keeps the name and the defaults, and a name that could leave the folder loads english
 * instead.
 */
#include "tweakmanager/model/messages.h"
#include "tweakmanager/program.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

using testing_support::TempFolder;

TEST(Messages, DefaultsKeepTheirExactWording) {
  auto defaults = tweakmanager::DefaultMessages();
  // Sixty-seven defaults from index 0. Trailing blanks count where text is appended after them.
  ASSERT_EQ(defaults.size(), 67u);
  EXPECT_EQ(defaults[0], "Unknown OS");
  EXPECT_EQ(defaults[19], "Do you really want ");
  for (int n : {36, 37, 38, 39, 40, 41}) EXPECT_EQ(defaults[n].back(), ' ') << n;
  EXPECT_TRUE(defaults[26].ends_with(", by activate the action \"Restore system before first run\"")) << defaults[26];
  EXPECT_EQ(defaults[45], "Info get sucsessful!!! Select plugins for update and click \"Update selected\"");
  EXPECT_EQ(defaults[59], "Cheking system...");
  EXPECT_EQ(defaults[65], "Time of the loading -");
  EXPECT_EQ(defaults[66], "msec");
}

class LanguageLoad : public ::testing::Test {
 protected:
  std::string ProgramFolder() const { return folder_.Path() + "\\"; }
  TempFolder folder_;
};

TEST_F(LanguageLoad, FileTextsOverrideDefaultsWhereNonEmpty) {
  folder_.Write("Language\\telquara_russian.lng",
                "[main]\r\nDisplayname=Russkij\r\nname=russian\r\n"
                "[messages]\r\n0=Neizvestnaya OS\r\n6=\r\n70=Extra\r\n");
  shared::ProgramLanguage language(tweakmanager::kLanguagePrefix, tweakmanager::DefaultMessages());
  language.Load(ProgramFolder(), "russian");
  EXPECT_EQ(language.Name(), "russian");
  EXPECT_EQ(language.Message(0), "Neizvestnaya OS");
  // 6 is empty in the file, so its default stays.
  EXPECT_EQ(language.Message(6), "NoName");
  EXPECT_EQ(language.Message(58), "Initialization...");
  // 67 lies past the defaults and is absent from the file, so it is empty; 70 exists only in the
  // file.
  EXPECT_EQ(language.Message(67), "");
  EXPECT_EQ(language.Message(70), "Extra");
  EXPECT_EQ(language.Message(120), "");
  EXPECT_EQ(language.File().FileName(), ProgramFolder() + "Language\\telquara_russian.lng");
  ASSERT_EQ(language.List().names.size(), 1u);
  EXPECT_EQ(language.List().displayNames[0], "Russkij");
}

TEST_F(LanguageLoad, MissingFileGivesDefaultsAndStaysOpenForReads) {
  int pumped = 0;
  // Folders are set first so LoadLanguage looks in this test's temporary folder.
  tweakmanager::Program().SetFolders(tweakmanager::CreateWorkFolders(ProgramFolder() + "telquara.exe"));
  tweakmanager::Program().LoadLanguage("klingon", [&] { ++pumped; });
  EXPECT_EQ(pumped, 1);
  EXPECT_EQ(tweakmanager::CurrentLanguage().Name(), "klingon");
  EXPECT_TRUE(tweakmanager::CurrentLanguage().List().paths.empty());
  for (int n = 0; n < 67; ++n) EXPECT_EQ(tweakmanager::Message(n), tweakmanager::DefaultMessages()[n]) << n;
  EXPECT_EQ(tweakmanager::Message(100), "");
  // File() still answers reads for the missing file with the given default.
  EXPECT_EQ(tweakmanager::CurrentLanguage().File().ReadString("themes", "0", "none"), "none");
}

TEST_F(LanguageLoad, UnsafeLanguageNameLoadsEnglish) {
  folder_.Write("Language\\telquara_english.lng", "[messages]\r\n0=From english\r\n");
  // Would resolve to <ProgramFolder>secret.lng without the rule.
  folder_.Write("secret.lng", "[messages]\r\n0=Leaked\r\n");
  shared::ProgramLanguage language(tweakmanager::kLanguagePrefix, tweakmanager::DefaultMessages());
  // The name climbs out with .., so english is loaded and the secret text never shows.
  language.Load(ProgramFolder(), "\\..\\..\\secret");
  EXPECT_EQ(language.Name(), "english");
  EXPECT_EQ(language.Message(0), "From english");
}
