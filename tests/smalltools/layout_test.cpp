// The two small tools' windows and dialogs as the user sees them, in each shipped language at 96 and 144
// pixels per inch: every control inside its window and every text whole, at the opening size and the
// smallest one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "smalltools/path_edit_dialog.h"
#include "smalltools/paths_window.h"
#include "smalltools/restrict_edit_dialog.h"
#include "smalltools/restrict_window.h"
#include "support/layout_check.h"
#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"

using namespace smalltools;
using smalltools_test::ShippedLanguage;

namespace {

// The guards put back the App Paths and run-policy registry entries the windows touch. The
// scripted dialogs catch any message box, so nothing waits for a user.
class SmallToolLayout : public ::testing::Test {
 protected:
  void TearDown() override { ui::App().SetTitle(""); }

  // The window checked as it opens and at its smallest size, and the dialog as it is shown.
  static void Check(ui::Form& window, ui::Form& dialog, const std::string& name) {
    // Each Show is followed by a pump so the layout has settled before it is checked and pictured.
    window.Show();
    uitest::Pump();
    testing_support::ExpectLayoutHolds(window, name);
    testing_support::SaveWindowPicture(window, name);
    // The opening size is checked first, then the smallest size the window allows.
    testing_support::ExpectLayoutHoldsAtMinimumSize(window, name);
    dialog.Show();
    uitest::Pump();
    testing_support::ExpectLayoutHolds(dialog, name);
    testing_support::SaveWindowPicture(dialog, name + "_dialog");
    dialog.Hide();
  }
  // The checked resolution is part of the name, so pictures taken at 96 and at 144 pixels per inch
  // do not overwrite each other.
  static std::string Name(const char* program, std::string_view language) {
    return std::string(program) + "_" + std::string(language) + "_" +
           std::to_string(testing_support::CheckedPixelsPerInch());
  }

  smalltools_test::AppPathsGuard paths_;
  smalltools_test::PolicyGuard policy_;
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
};

TEST_F(SmallToolLayout, ThePathsManagerHoldsItsLayout) {
  std::string folder = "C:\\Program Files\\Zarnik Utilities\\";
  // A quoted command in a folder with spaces gives the labels under the list a long text to fit.
  paths_.Add("\"" + folder + "telquara.exe\"", folder);
  testing_support::AtBothResolutions([&] {
    for (std::string_view language : testing_support::kShippedLanguages) {
      ShippedLanguage shipped("gandrupe_", language);
      auto window = std::make_unique<PathsWindow>(nullptr, shipped.PathsSetup());
      // Each form is scaled from its design resolution to the screen's before Init and before its
      // texts are applied.
      window->ScaleBy(ui::ScreenPixelsPerInch(), window->PixelsPerInch());
      window->Init();
      auto dialog = std::make_unique<PathEditDialog>(nullptr, *window);
      dialog->ScaleBy(ui::ScreenPixelsPerInch(), dialog->PixelsPerInch());
      dialog->ApplyTexts();
      Check(*window, *dialog, Name("gandrupe", language));
    }
  });
}

TEST_F(SmallToolLayout, TheRunManagerHoldsItsLayout) {
  // One disallowed program gives the program list a row to lay out.
  smalltools_test::PolicyKey().SetDword("DisallowRun", 1);
  smalltools_test::PolicyKey().Sub("DisallowRun").SetString("1", "notepad.exe");
  testing_support::AtBothResolutions([&] {
    for (std::string_view language : testing_support::kShippedLanguages) {
      ShippedLanguage shipped("holmestra_", language);
      auto window = std::make_unique<RestrictWindow>(nullptr, shipped.RestrictSetup());
      window->ScaleBy(ui::ScreenPixelsPerInch(), window->PixelsPerInch());
      window->Init();
      auto dialog = std::make_unique<RestrictEditDialog>(nullptr, *window);
      dialog->ScaleBy(ui::ScreenPixelsPerInch(), dialog->PixelsPerInch());
      dialog->ApplyTexts();
      Check(*window, *dialog, Name("holmestra", language));
    }
  });
}

}  // namespace
