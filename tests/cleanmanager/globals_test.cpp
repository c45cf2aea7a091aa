// The globals the start-up sets: folders, the settings file and the profiles root.
#include <gtest/gtest.h>

#include "clean_fixture.h"
#include "sys/text.h"

namespace {

using cleantest::CleanManagerTest;

// Folder and LanguageFolder end in a backslash, while windowsTemp is built from the system's
// windows folder with a single added separator. Both scan flags are idle right after Start.
TEST_F(CleanManagerTest, GlobalsNameTheProgramsFoldersAndTheSystems) {
  Start();
  const cleanmanager::CleanFolders& f = program_->folders;
  EXPECT_EQ(program_->Folder(), folder_.Path() + "\\");
  EXPECT_EQ(program_->LanguageFolder(), folder_.Path() + "\\Language\\");
  EXPECT_EQ(program_->SettingsPath(), Ini());
  EXPECT_EQ(f.temp.back(), '\\');
  EXPECT_TRUE(sys::DirectoryExists(f.system.system));
  EXPECT_EQ(f.windowsTemp, f.system.windows + "\\temp");
  EXPECT_FALSE(f.sendTo.empty());
  EXPECT_FALSE(f.profilesRoot.empty());
  EXPECT_TRUE(program_->flags.RegScanIdle());
  EXPECT_TRUE(program_->flags.DriveScanIdle());
  EXPECT_NE(program_->sharedRegistry, nullptr);
}

// With true, the root is the path up to the separator before the All Users segment, matched
// regardless of case. With false, the windows folder passed in comes back unchanged.
TEST(ProfilesRoot, IsTheFolderBeforeAllUsers) {
  EXPECT_EQ(cleanmanager::FindProfilesRoot(true, "C:\\Documents and Settings\\All Users\\Start Menu\\Programs",
                                           "C:\\WINDOWS"),
            "C:\\Documents and Settings\\");
  EXPECT_EQ(cleanmanager::FindProfilesRoot(true, "D:\\Profiles\\ALL USERS\\Programs", "C:\\WINDOWS"), "D:\\Profiles\\");
  EXPECT_EQ(cleanmanager::FindProfilesRoot(false, "C:\\WINDOWS\\All Users\\Programs", "C:\\WINDOWS"), "C:\\WINDOWS");
  // Where the shared programs lie elsewhere, the folder that holds the user's own profile.
  std::string root =
      cleanmanager::FindProfilesRoot(true, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs", "C:\\windows");
  // This root comes from the running system rather than from the arguments, so its letter case may
  // differ and it is compared with SameText.
  EXPECT_TRUE(sys::SameText(root, "C:\\users\\")) << root;
}

}  // namespace
