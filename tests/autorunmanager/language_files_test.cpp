// The shipped language files of the autorun manager: every key and message it reads is there, and with
// a file in place every text of the main window, its menus and the Properties dialog comes from it.
#include <gtest/gtest.h>

#include "autorunmanager/texts.h"
#include "support/language_check.h"
#include "ui/edit.h"
#include "window_fixture.h"

using autorun_testing::AutorunWindowTest;
using testing_support::TextPlace;
using testing_support::VisibleText;

namespace {

constexpr testing_support::SectionKeys kKeys[] = {
    {"main", "1 7-9 14 16 18 20 22 24 251 253 254 26-33 35-37 39-41 44 48 49 51-57 59-73 76-81 83-99"},
};

TEST(AutorunLanguageFiles, HoldEveryKeyAndMessageTheProgramReads) {
  for (std::string_view language : testing_support::kShippedLanguages) {
    sys::IniReader file(testing_support::ShippedLanguageFile("brosmick_", language));
    ASSERT_TRUE(file.Loaded()) << language;
    EXPECT_EQ(testing_support::MissingKeys(file, kKeys), std::vector<std::string>()) << language;
    EXPECT_EQ(testing_support::MissingMessages(file, autorun::kDefaultMessages.size(), autorun::AddedMessages()),
              std::vector<std::string>())
        << language;
  }
}

TEST_F(AutorunWindowTest, EveryTextComesFromTheShippedLanguageFile) {
  for (std::string_view shipped : testing_support::kShippedLanguages) {
    testing_support::CopyShippedLanguageFile(folder.Path() + "\\", "brosmick_", shipped);
    language = std::string(shipped);
    Start();
    VisitPage(1);
    VisitPage(2);
    sys::IniReader reader(testing_support::ShippedLanguageFile("brosmick_", shipped));
    testing_support::FileTexts texts(reader);
    // The names of the start-up files and of the Winlogon value Shell.
    texts.Allow({"Autoexec.bat", "Autoexec.nt", "Config.sys", "Config.nt", "System.ini", "Boot.ini", "Wininit.ini",
                 "Winstart.bat", "Shell"});
    // The tray shows the suite's fixed name of the program.
    texts.Allow({autorun::kTrayHint});
    // The lists and boxes show the entries and services of the system; the placements stay as they are.
    auto isData = [&](const VisibleText& t) {
      return t.place == TextPlace::Cell || dynamic_cast<const ui::Edit*>(t.component) ||
             (t.place == TextPlace::Item && t.component == Dialog().ComboBox1);
    };
    testing_support::ExpectTextsFromFile(Form(), texts, shipped, isData);
    testing_support::ExpectTextsFromFile(Dialog(), texts, shipped, isData);
  }
}

}  // namespace
