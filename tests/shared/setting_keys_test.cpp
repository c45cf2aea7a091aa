// A settings struct's key table: every kind of member read with the profile functions' rules and written
// back, only what changed when the file as read is given.
#include "shared/setting_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "sys/ini.h"

namespace {

struct Settings {
  bool flag = true;
  int count = 5;
  std::optional<int> edge;
  std::string text = "built-in";
  std::vector<std::string> history;
};

std::vector<shared::SettingKey> Keys(Settings& s) {
  return {{"Main", "flag", &s.flag},
          {"Main", "count", &s.count, 1, 100},
          {"Main", "edge", &s.edge},
          {"Main", "text", &s.text},
          {"History", "", &s.history}};
}

Settings Read(const std::string& file, shared::IntegerRule integers = shared::IntegerRule::kClassLibrary) {
  Settings s;
  shared::ReadSettingKeys(sys::IniReader(file), Keys(s), integers);
  return s;
}

TEST(SettingKeys, EachMemberReadsItsKeyAndKeepsItsDefaultWhereTheFileHasNothingUsable) {
  testing_support::TempFolder folder;
  struct Case {
    const char* text;
    bool flag;
    int count;
    std::optional<int> edge;
    const char* stored;
  } cases[] = {
      {"", true, 5, std::nullopt, "built-in"},
      {"[main]\r\nFLAG=0\r\nCount=7\r\nedge=-4\r\ntext=mine\r\n", false, 7, -4, "mine"},
      // Out of range, not a number, present but empty.
      {"[Main]\r\nflag=yes\r\ncount=101\r\nedge=12a\r\ntext=\r\n", true, 5, std::nullopt, ""},
      {"[Main]\r\ncount=0\r\nedge=$10\r\n", true, 5, 16, "built-in"},
  };
  for (const Case& c : cases) {
    Settings s = Read(folder.Write("settings.ini", c.text));
    EXPECT_EQ(s.flag, c.flag) << c.text;
    EXPECT_EQ(s.count, c.count) << c.text;
    EXPECT_EQ(s.edge, c.edge) << c.text;
    EXPECT_EQ(s.text, c.stored) << c.text;
  }
  // The system's integer profile read takes the leading digits.
  Settings profile = Read(folder.Write("settings.ini", "[Main]\r\ncount=42x\r\nedge=abc\r\n[History]\r\nb=\r\na=1\r\n"),
                          shared::IntegerRule::kProfile);
  EXPECT_EQ(profile.count, 42);
  EXPECT_EQ(profile.edge, 0);
  EXPECT_EQ(profile.history, (std::vector<std::string>{"b", "a"}));
}

TEST(SettingKeys, WritesEveryKeyOrOnlyWhatChangedAndKeepsWhatNobodyGave) {
  testing_support::TempFolder folder;
  std::string path = folder.Write("settings.ini", "[Main]\r\nforeign=1\r\ncount=7\r\n[History]\r\nold=x\r\n");
  Settings s;
  s.history = {"one", "two"};
  sys::IniFile file(path);
  ASSERT_TRUE(shared::WriteSettingKeys(file, Keys(s)));
  sys::IniReader written(path);
  EXPECT_EQ(written.ReadSection("Main"), (std::vector<std::string>{"foreign", "count", "flag", "text"}));
  EXPECT_EQ(written.ReadString("Main", "count", ""), "5");
  EXPECT_EQ(written.ReadString("Main", "flag", ""), "1");
  EXPECT_EQ(written.ReadSection("History"), (std::vector<std::string>{"one", "two"}));

  // Against the file as read: the unchanged list keeps its section as it is, a changed key is written.
  ASSERT_TRUE(file.WriteString("History", "one", "kept"));
  sys::IniReader current(path);
  Settings again = Read(path);
  again.edge = 3;
  ASSERT_TRUE(shared::WriteSettingKeys(file, Keys(again), &current));
  sys::IniReader after(path);
  EXPECT_EQ(after.ReadString("History", "one", ""), "kept");
  EXPECT_EQ(after.ReadString("Main", "edge", ""), "3");
  EXPECT_EQ(after.ReadString("Main", "foreign", ""), "1");
}

}  // namespace
