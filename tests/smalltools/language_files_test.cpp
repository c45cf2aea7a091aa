// The shipped language files of the two small tools: every key their windows read is there, and with a
// file in place every text of the windows and their dialogs comes from it and fits its control.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "smalltools/path_edit_dialog.h"
#include "smalltools/paths_window.h"
#include "smalltools/restrict_edit_dialog.h"
#include "smalltools/restrict_window.h"
#include "support/language_check.h"
#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "ui/application.h"

using namespace smalltools;
using smalltools_test::ShippedLanguage;
using testing_support::FileTexts;
using testing_support::SectionKeys;
using testing_support::TextPlace;
using testing_support::VisibleText;

namespace {

constexpr SectionKeys kPathsKeys[] = {{"MainWindow", "0-21"}, {"EditWindow", "0-5"}};
constexpr SectionKeys kRestrictKeys[] = {{"MainWindow", "0-7 9-19"}};

TEST(SmallToolsLanguageFiles, HoldEveryKeyTheWindowsRead) {
  for (std::string_view language : testing_support::kShippedLanguages) {
    sys::IniReader paths(testing_support::ShippedLanguageFile("gandrupe_", language));
    sys::IniReader restrict(testing_support::ShippedLanguageFile("holmestra_", language));
    ASSERT_TRUE(paths.Loaded()&& restrict.Loaded()) << language;
    EXPECT_EQ(testing_support::MissingKeys(paths, kPathsKeys), std::vector<std::string>()) << language;
    EXPECT_EQ(testing_support::MissingKeys(restrict, kRestrictKeys), std::vector<std::string>()) << language;
  }
  // The files are 8-bit text of the system's ANSI code page: the umlauts arrive as they are meant.
  sys::IniReader german(testing_support::ShippedLanguageFile("gandrupe_", "german"));
  EXPECT_EQ(german.ReadString("MainWindow", "2", ""), "L\u00f6schen");
}

class LanguageFilesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::App().SetTitle("");  // the caption given to the application window would pass for a running copy
    EXPECT_TRUE(dialogs_.Satisfied()) << ::testing::PrintToString(dialogs_.Failures());
  }

  smalltools_test::AppPathsGuard paths_;
  smalltools_test::PolicyGuard policy_;
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
};

TEST_F(LanguageFilesTest, ThePathsManagerSpeaksTheFilesLanguage) {
  paths_.Add("C:\\nowhere\\missing.exe", "C:\\nowhere\\");
  for (std::string_view language : testing_support::kShippedLanguages) {
    ShippedLanguage shipped("gandrupe_", language);
    auto window = std::make_unique<PathsWindow>(nullptr, shipped.PathsSetup());
    window->Init();
    auto dialog = std::make_unique<PathEditDialog>(nullptr, *window);
    window->Show();
    dialog->ApplyTexts();
    uitest::Pump();
    // The list and the labels under it show the registry's aliases.
    auto data = [&](const VisibleText& t) {
      return t.place == TextPlace::Cell || (t.place == TextPlace::Window &&
                                            (t.component == window->NameLabel || t.component == window->CommandLabel ||
                                             t.component == window->FolderLabel));
    };
    testing_support::ExpectTextsFromFile(*window, shipped.Texts(), language, data);
    testing_support::ExpectTextsFromFile(*dialog, shipped.Texts(), language);
    dialog.reset();
    window.reset();
  }
}

TEST_F(LanguageFilesTest, TheRunManagerSpeaksTheFilesLanguage) {
  smalltools_test::PolicyKey().SetDword("DisallowRun", 1);
  smalltools_test::PolicyKey().Sub("DisallowRun").SetString("1", "notepad.exe");
  for (std::string_view language : testing_support::kShippedLanguages) {
    ShippedLanguage shipped("holmestra_", language);
    auto window = std::make_unique<RestrictWindow>(nullptr, shipped.RestrictSetup());
    window->Init();
    auto dialog = std::make_unique<RestrictEditDialog>(nullptr, *window);
    window->Show();
    dialog->ApplyTexts();
    uitest::Pump();
    // The program list and the quick-add list hold file names.
    auto data = [&](const VisibleText& t) {
      return t.place == TextPlace::Cell || (t.place == TextPlace::Item && t.component == window->QuickList);
    };
    testing_support::ExpectTextsFromFile(*window, shipped.Texts(), language, data);
    testing_support::ExpectTextsFromFile(*dialog, shipped.Texts(), language);
    dialog.reset();
    window.reset();
  }
}

}  // namespace
