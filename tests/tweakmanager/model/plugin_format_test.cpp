/*
 * Tests PluginFile, which answers questions about one plug-in file through an INI source, for a
 * chosen language and system code. The typed fixture writes kPlugin into a temporary Plugins
 * folder and opens it with each source type, so every typed case runs against sys::IniReader and
 * sys::IniFile alike. Cases cover defaults for absent keys, key variants picked by system code,
 * all-users roots and paths, fall-back to the english sections, placeholder expansion and the
 * order of [Execute] entries; a plain test adds an invalid date and a file that does not exist.
 */
#include "tweakmanager/model/plugin_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/date_dots.h"
#include "support/temp_folder.h"
#include "sys/ini.h"

using testing_support::TempFolder;
using tweakmanager::PluginFile;

namespace {

// Each key backs a case below: "PluginType=" is empty, the edit items hold an empty third item,
// [german] has no check title, [bare] is empty so every object default shows, and in [Execute]
// "other" yields nothing while "xrefreshwindow2" and "RUN" do.
constexpr const char* kPlugin =
    "[main]\r\n"
    "version=1.2\r\n"
    "objects=check,edit,bare\r\n"
    "PluginType=\r\n"
    "Support=98,2000,XP\r\n"
    "flags=fast DANGER\r\n"
    "date=07.03.2005\r\n"
    "author=Someone\r\n"
    "writeundo=1\r\n"
    "[english]\r\n"
    "name=English name\r\n"
    "check_title=Check it\r\n"
    "edit_Items=one,two,,four\r\n"
    "MyApp=EnglishApp\r\n"
    "[english_subjects]\r\n"
    "0=Desktop\\Icons\r\n"
    "1=System\r\n"
    "[german]\r\n"
    "name=Deutscher Name\r\n"
    "[check]\r\n"
    "Type=CheckBox\r\n"
    "KeyPath=\\Software\\Plain\r\n"
    "KeyPathXP=\\Software\\XP\r\n"
    "ValName=Plain\r\n"
    "ValNameNT=NtOnly\r\n"
    "ValTrue=1\r\n"
    "recommendedXP=\r\n"
    "titletype=TOP\r\n"
    "Delete_key=0\r\n"
    "[edit]\r\n"
    "Type=Edit\r\n"
    "Left=20\r\n"
    "KeyPath=\\Software\\[myapp]\\[MyApp]\\x\r\n"
    "RootKeyAllUsers2000=hkey_users\r\n"
    "KeyPathAllusers=\\AllUsers\r\n"
    "DialogButton=Open_Picture\r\n"
    "Scale=0.5\r\n"
    "titletype=above\r\n"
    "[bare]\r\n"
    "[Execute]\r\n"
    "RefreshWindow1=wallpaper\r\n"
    "other=ignored\r\n"
    "RUN=notepad.exe\r\n"
    "xrefreshwindow2=taskbar\r\n";

// Every case runs against the parsed reader and the profile functions.
template <class Source>
class PluginFormatTest : public ::testing::Test {
 protected:
  // source_ is declared after folder_, so it is destroyed first and the file is let go before the
  // temporary folder is.
  void SetUp() override { source_ = std::make_unique<Source>(folder_.Write("Plugins\\test.plg", kPlugin)); }
  PluginFile Plugin(std::string languageName, std::string osCode) const {
    return PluginFile(*source_, std::move(languageName), std::move(osCode));
  }

  TempFolder folder_;
  std::unique_ptr<Source> source_;
};

using Sources = ::testing::Types<sys::IniReader, sys::IniFile>;
// Every TYPED_TEST below runs once for each listed source type.
TYPED_TEST_SUITE(PluginFormatTest, Sources);

TYPED_TEST(PluginFormatTest, MainSection) {
  PluginFile plugin = this->Plugin("english", "XP");
  EXPECT_EQ(plugin.Version(), "1.2");
  EXPECT_EQ(plugin.Objects(), (std::vector<std::string>{"check", "edit", "bare"}));
  // An empty PluginType reads as "registry".
  EXPECT_EQ(plugin.PluginType(), "registry");
  EXPECT_TRUE(plugin.IsDangerous());
  EXPECT_TRUE(plugin.HasFlag("Fast"));
  // The flags text holds "fast", so this match ignores case; an empty flag never matches.
  EXPECT_FALSE(plugin.HasFlag(""));
  EXPECT_EQ(plugin.Date(),
            std::chrono::year_month_day(std::chrono::year(2005), std::chrono::March, std::chrono::day(7)));
  EXPECT_EQ(plugin.Author(), "Someone");
  EXPECT_TRUE(plugin.WriteUndo());
  EXPECT_EQ(plugin.Languages(), "");
}

TYPED_TEST(PluginFormatTest, SupportIsACaseSensitiveSubstring) {
  PluginFile plugin = this->Plugin("english", "XP");
  for (const char* os : {"98", "2000", "XP"}) EXPECT_TRUE(plugin.Supports(os)) << os;
  // "xp" fails because the match is case-sensitive, and "" fails although an empty text is a
  // substring of any text.
  for (const char* os : {"NT", "95", "ME", "xp", ""}) EXPECT_FALSE(plugin.Supports(os)) << os;
  // IsSupported checks the system code the file was opened with: "XP" is listed, "NT" is not.
  EXPECT_TRUE(plugin.IsSupported());
  EXPECT_FALSE(this->Plugin("english", "NT").IsSupported());
}

TYPED_TEST(PluginFormatTest, PerSystemKeysArePickedPerObjectAndKey) {
  // For XP, KeyPathXP replaces KeyPath and recommendedXP gives a present but empty value, while
  // ValName has no XP variant and keeps "Plain"; for NT only ValNameNT has a variant.
  PluginFile xp = this->Plugin("english", "XP");
  EXPECT_EQ(xp.KeyPath("check", false), "\\Software\\XP");
  EXPECT_EQ(xp.ValName("check"), "Plain");
  // KeyPath returns the text as written; the placeholders are left for ExpandKeyPath.
  EXPECT_EQ(xp.KeyPath("edit", false), "\\Software\\[myapp]\\[MyApp]\\x");
  ASSERT_TRUE(xp.Recommended("check").has_value());
  EXPECT_EQ(*xp.Recommended("check"), "");

  PluginFile nt = this->Plugin("english", "NT");
  EXPECT_EQ(nt.KeyPath("check", false), "\\Software\\Plain");
  EXPECT_EQ(nt.ValName("check"), "NtOnly");
  EXPECT_FALSE(nt.Recommended("check").has_value());

  // An unknown system text matches no variant.
  EXPECT_EQ(this->Plugin("english", "Windows 11").KeyPath("check", false), "\\Software\\Plain");
}

TYPED_TEST(PluginFormatTest, AllUsersRootAndPath) {
  // For 2000 the edit has RootKeyAllUsers2000, returned in capitals as "HKEY_USERS" for all users
  // only, and a KeyPathAllusers with no system suffix, which holds for any system.
  PluginFile w2000 = this->Plugin("english", "2000");
  EXPECT_TRUE(w2000.IsAllUsersObject("edit"));
  EXPECT_EQ(w2000.RootKey("edit", true), "HKEY_USERS");
  EXPECT_EQ(w2000.RootKey("edit", false), "HKEY_CURRENT_USER");
  EXPECT_EQ(w2000.KeyPath("edit", true), "\\AllUsers");

  PluginFile xp = this->Plugin("english", "XP");
  // XP has no all-users root variant, so the root falls back to HKEY_CURRENT_USER while the
  // suffix-free all-users path still counts.
  EXPECT_FALSE(xp.HasAllUsersRoot("edit"));
  EXPECT_TRUE(xp.HasAllUsersPath("edit"));
  EXPECT_EQ(xp.RootKey("edit", true), "HKEY_CURRENT_USER");
  EXPECT_FALSE(xp.IsAllUsersObject("check"));
  // check has no all-users path, so asking for one gives its normal XP path.
  EXPECT_EQ(xp.KeyPath("check", true), "\\Software\\XP");
}

// [bare] is empty, so its lines show the defaults; check and edit show what set values give.
TYPED_TEST(PluginFormatTest, ObjectKeyDefaults) {
  PluginFile plugin = this->Plugin("english", "XP");
  EXPECT_EQ(plugin.Type("check"), "checkbox");
  EXPECT_EQ(plugin.Type("bare"), "");
  EXPECT_EQ(plugin.Left("bare"), 8);
  EXPECT_EQ(plugin.Left("edit"), 20);
  EXPECT_EQ(plugin.TitleType("bare"), "Right");
  // "TOP" maps to kTop, an absent title type to "Right" and kRight, and "above" to kNone.
  EXPECT_EQ(plugin.Placement("bare"), tweakmanager::TitlePlacement::kRight);
  EXPECT_EQ(plugin.Placement("check"), tweakmanager::TitlePlacement::kTop);
  EXPECT_EQ(plugin.Placement("edit"), tweakmanager::TitlePlacement::kNone);
  EXPECT_EQ(plugin.RootKey("bare", false), "HKEY_CURRENT_USER");
  EXPECT_EQ(plugin.RootKey("bare", true), "HKEY_CURRENT_USER");
  // With no ValType key the second argument is returned.
  EXPECT_EQ(plugin.ValType("bare", "REG_DWORD"), "REG_DWORD");
  EXPECT_EQ(plugin.IniValType("bare"), "string");
  EXPECT_FALSE(plugin.ValTrue("bare").has_value());
  EXPECT_EQ(plugin.ValTrue("check"), std::optional<std::string>("1"));
  EXPECT_TRUE(plugin.CaseSensitive("bare"));
  EXPECT_EQ(plugin.BinSize("bare"), 4);
  EXPECT_EQ(plugin.Increment("bare"), 1);
  EXPECT_DOUBLE_EQ(plugin.Scale("bare"), 1.0);
  EXPECT_DOUBLE_EQ(plugin.Scale("edit"), 0.5);
  // A missing Delete_key gives no value, unlike "0", which gives false.
  EXPECT_FALSE(plugin.DeleteKey("bare").has_value());
  EXPECT_EQ(plugin.DeleteKey("check"), std::optional<bool>(false));
  EXPECT_EQ(plugin.DialogButton("edit"), "open_picture");
  // The filter follows the button: the picture button gets the picture filter, no button the file
  // filter.
  EXPECT_EQ(plugin.DialogFilter("edit"), tweakmanager::kDefaultPictureFilter);
  EXPECT_EQ(plugin.DialogFilter("bare"), tweakmanager::kDefaultFileFilter);
  EXPECT_EQ(plugin.Default("bare", "0"), "0");
}

TYPED_TEST(PluginFormatTest, LanguageSectionFallsBackToEnglish) {
  PluginFile russian = this->Plugin("russian", "XP");  // no [russian]
  // The whole english section then stands in for names, titles, items and subjects.
  EXPECT_EQ(russian.LanguageSection(), "english");
  EXPECT_EQ(russian.Name("NoName"), "English name");
  EXPECT_EQ(russian.Title("check"), "Check it");
  EXPECT_EQ(russian.Items("edit"), (std::vector<std::string>{"one", "two", "", "four"}));
  EXPECT_EQ(russian.Subjects(), (std::vector<std::string>{"Desktop\\Icons", "System"}));

  PluginFile german = this->Plugin("german", "XP");  // [german] without subjects
  EXPECT_EQ(german.LanguageSection(), "german");
  EXPECT_EQ(german.Name("NoName"), "Deutscher Name");
  // [german] exists but lacks check_title, so the given default wins over the english title, while
  // SubjectsSection still falls back to english_subjects.
  EXPECT_EQ(german.Title("check", "Button"), "Button");
  EXPECT_EQ(german.SubjectsSection(), "english_subjects");
}

TYPED_TEST(PluginFormatTest, PlaceholdersResolveFromTheLanguageSectionOnly) {
  // Placeholders are looked up without regard to case, so [myapp] and [MyApp] both read MyApp from
  // [english].
  EXPECT_EQ(this->Plugin("english", "XP").ExpandKeyPath("\\Software\\[myapp]\\[MyApp]\\x"),
            "\\Software\\EnglishApp\\EnglishApp\\x");
  // No english fallback: a missing key, or a missing section, gives the bare name.
  for (const char* language : {"german", "russian"})
    EXPECT_EQ(this->Plugin(language, "XP").ExpandKeyPath("\\Software\\[myapp]\\[MYAPP]"), "\\Software\\myapp\\myapp")
        << language;
  PluginFile plugin = this->Plugin("english", "XP");
  // [Outlook_ID] expands to a fixed value that is not in the file, [other] with no key in
  // [english] keeps its brackets, and an unclosed bracket leaves the text unchanged.
  EXPECT_EQ(plugin.ExpandKeyPath("\\Identities\\[Outlook_ID]\\Mail"), "\\Identities\\{32466686778978098898909}\\Mail");
  EXPECT_EQ(plugin.ExpandKeyPath("\\A\\[MyApp]\\[other]"), "\\A\\EnglishApp\\[other]");
  EXPECT_EQ(plugin.ExpandKeyPath("\\Software\\Plain"), "\\Software\\Plain");
  EXPECT_EQ(plugin.ExpandKeyPath("\\Broken\\[MyApp"), "\\Broken\\[MyApp");
}

TYPED_TEST(PluginFormatTest, ExecuteEntriesInFileOrder) {
  std::vector<tweakmanager::ExecuteEntry> entries = this->Plugin("english", "XP").ExecuteEntries();
  // Four keys sit in [Execute], but "other" yields no entry.
  ASSERT_EQ(entries.size(), 3u);
  using Kind = tweakmanager::ExecuteEntry::Kind;
  EXPECT_EQ(entries[0].kind, Kind::kRefresh);
  EXPECT_EQ(entries[0].value, "wallpaper");
  EXPECT_EQ(entries[1].kind, Kind::kRun);
  EXPECT_EQ(entries[1].value, "notepad.exe");
  EXPECT_EQ(entries[2].kind, Kind::kRefresh);
  EXPECT_EQ(entries[2].value, "taskbar");
}

TEST(PluginFormat, PluginTypeIsLowerCasedAndVanishedFileReadsDefaults) {
  TempFolder folder;
  sys::IniReader ini(folder.Write("a.plg", "[main]\r\nversion=1\r\nPluginType=INI\r\ndate=31.02.2005\r\n"));
  PluginFile plugin(ini, "english", "XP");
  EXPECT_EQ(plugin.PluginType(), "ini");
  // 31.02.2005 is no real date, so Date throws rather than return a value.
  EXPECT_THROW(plugin.Date(), shared::ConvertError);

  // This file is never written, so every question gets its default.
  sys::IniReader missing(folder.Path() + "\\gone.plg");
  PluginFile gone(missing, "english", "XP");
  EXPECT_EQ(gone.Version(), "");
  EXPECT_EQ(gone.PluginType(), "registry");
  EXPECT_TRUE(gone.Objects().empty());
  EXPECT_FALSE(gone.IsSupported());
  EXPECT_EQ(gone.Name("Noname"), "Noname");
}

}  // namespace
