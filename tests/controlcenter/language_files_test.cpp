// The shipped language files of the control center: every key its windows read is there, and with a
// file in place every text of the main window, its menus and the Settings dialog comes from it and fits.
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/language_check.h"

using controlcenter_test::ControlCenterTest;
using testing_support::FileTexts;
using testing_support::TextPlace;
using testing_support::VisibleText;

namespace {

constexpr testing_support::SectionKeys kKeys[] = {{"langname", ""}, {"main", "0-15 17-19 21-36 38-41"}};

TEST(ControlCenterLanguageFiles, HoldEveryKeyTheWindowsRead) {
  for (std::string_view language : testing_support::kShippedLanguages) {
    sys::IniReader file(testing_support::ShippedLanguageFile("ralvinto_", language));
    ASSERT_TRUE(file.Loaded()) << language;
    EXPECT_EQ(testing_support::MissingKeys(file, kKeys), std::vector<std::string>()) << language;
    EXPECT_EQ(file.ReadString("langname", "name", ""), language);
  }
}

TEST_F(ControlCenterTest, EveryTextComesFromTheShippedLanguageFile) {
  for (std::string_view language : testing_support::kShippedLanguages) {
    testing_support::CopyShippedLanguageFile(folder.Path() + "\\", "ralvinto_", language);
  }
  std::filesystem::copy_file(testing_support::TempFolder::Native(testing_support::ShippedContent("systemtools.cfg")),
                             testing_support::TempFolder::Native(folder.Path() + "\\systemtools.cfg"));
  for (std::string_view language : testing_support::kShippedLanguages) {
    OwnProgramReset();
    this->language = std::string(language);
    Start();
    sys::IniReader reader(testing_support::ShippedLanguageFile("ralvinto_", language));
    FileTexts texts(reader);
    // The tools are named by the tools list in each language.
    sys::IniReader tools(folder.Path() + "\\systemtools.cfg");
    std::vector<std::string> names;
    for (const std::string& section : tools.ReadSections())
      names.push_back(tools.ReadString(section, "Name_" + std::string(language), ""));
    texts.Allow(names);
    // The tray shows the program's title.
    texts.Allow({controlcenter::kApplicationTitle});
    // The language lists show the languages' own names.
    auto isData = [&](const VisibleText& t) {
      return t.place == TextPlace::Item &&
             (t.component == Form().bsSkinComboBox1 || t.component == Dialog().bsSkinComboBox1);
    };
    testing_support::ExpectTextsFromFile(Form(), texts, language, isData);
    testing_support::ExpectTextsFromFile(Dialog(), texts, language, isData);
  }
}

}  // namespace
