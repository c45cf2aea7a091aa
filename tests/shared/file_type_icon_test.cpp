// File-type pictures in image lists, and the suite's help guide.
#include <gtest/gtest.h>

#include "shared/file_type_icon.h"
#include "shared/suite_help.h"
#include "support/recording_launcher.h"
#include "support/temp_folder.h"
#include "ui/imagelist.h"

namespace {

// Each call returns the index of the picture it appended, counting from 0 per list, even for a
// file that does not exist or a name like "***". The small list is filled without a size argument.
TEST(AddFileTypeIconTest, EveryCallAppendsOnePictureOfTheListsSize) {
  ui::ImageList large(nullptr, "Large", 32, 32);
  ui::ImageList small(nullptr, "Small", 16, 16);
  EXPECT_EQ(shared::AddFileTypeIcon(large, "C:\\no such folder\\notes.txt", sys::IconSize::kLarge), 0);
  EXPECT_EQ(shared::AddFileTypeIcon(large, "***", sys::IconSize::kLarge), 1);
  EXPECT_EQ(shared::AddFileTypeIcon(small, "services.msc"), 0);
  EXPECT_EQ(large.Count(), 2);
  EXPECT_EQ(small.Count(), 1);
}

TEST(SuiteHelpTest, OpensTheGuideOfTheLanguageWhenItExists) {
  testing_support::TempFolder folder;
  std::string programFolder = folder.Path() + "\\";
  EXPECT_EQ(shared::SuiteHelpFile(programFolder, "german"),
            programFolder + "Language\\zarnikutilities_guide_german.chm");
  // A language name holding path parts gets the english guide instead.
  EXPECT_EQ(shared::SuiteHelpFile(programFolder, "..\\..\\x"),
            programFolder + "Language\\zarnikutilities_guide_english.chm");
  sys::RecordingLauncher launcher;
  // The scope installs the recording launcher until the end of the test.
  sys::LauncherScope scope(launcher);
  // While the guide file is absent, OpenSuiteHelp returns false and makes no launcher call. Once
  // Write creates it, exactly one open call names that file.
  EXPECT_FALSE(shared::OpenSuiteHelp(programFolder, "german"));
  EXPECT_TRUE(launcher.calls.empty());
  std::string guide = folder.Write("Language\\zarnikutilities_guide_german.chm", "");
  EXPECT_TRUE(shared::OpenSuiteHelp(programFolder, "german"));
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].file, guide);
  EXPECT_EQ(launcher.calls[0].verb, "open");
}

}  // namespace
