// The two small tools' windows and dialogs as the user sees them, in their built-in texts and each shipped
// language at 96 and 144 pixels per inch: every control inside its window and every text whole, at the
// opening size and the smallest one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "smalltools/path_edit_dialog.h"
#include "smalltools/paths_window.h"
#include "smalltools/restrict_edit_dialog.h"
#include "smalltools/restrict_window.h"
#include "support/layout_check.h"
#include "support/temp_folder.h"
#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"

using namespace smalltools;

namespace {

class SmallToolLayout : public ::testing::Test {
 protected:
  void TearDown() override {
    dialog_.reset();
    window_.reset();
    ui::App().SetTitle("");
  }

  // A program folder whose suite settings name the language, with the shipped file of that language in it
  // ("designed": none, the built-in texts).
  void UseLanguage(std::string_view prefix, std::string_view language) {
    folder_ = std::make_unique<testing_support::TempFolder>();
    folder_->Write("ralvinto.ini", "[Main]\r\nlanguage=" + std::string(language) + "\r\n");
    if (language != "designed") testing_support::CopyShippedLanguageFile(folder_->Path() + "\\", prefix, language);
  }
  // The window made and scaled as the program body makes it, with its edit dialog, the window shown.
  template <class Program, class Setup, class Window, class Dialog>
  void Open(std::string_view prefix, std::string_view language) {
    dialog_.reset();
    window_.reset();
    UseLanguage(prefix, language);
    Program program;
    program.SetFolder(folder_->Path() + "\\");
    auto window = std::make_unique<Window>(nullptr, Setup::Of(program));
    window->ScaleBy(ui::ScreenPixelsPerInch(), window->PixelsPerInch());
    window->Init();
    auto dialog = std::make_unique<Dialog>(nullptr, *window);
    dialog->ScaleBy(ui::ScreenPixelsPerInch(), dialog->PixelsPerInch());
    dialog->ApplyTexts();
    window->Show();
    window_ = std::move(window);
    dialog_ = std::move(dialog);
  }
  testing_support::LayoutTour Tour(std::string program, std::function<void(std::string_view)> open) {
    return {.program = std::move(program),
            .start = std::move(open),
            .views = {{"window", [this]() -> ui::Form& { return *window_; }, true},
                      {"dialog",
                       [this]() -> ui::Form& {
                         dialog_->Show();
                         return *dialog_;
                       },
                       false, [](ui::Form& dialog) { dialog.Hide(); }}}};
  }

  smalltools_test::AppPathsGuard paths_;
  smalltools_test::PolicyGuard policy_;
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<testing_support::TempFolder> folder_;
  std::unique_ptr<ui::Form> window_, dialog_;
};

TEST_F(SmallToolLayout, ThePathsManagerHoldsItsLayout) {
  std::string folder = "C:\\Program Files\\Zarnik Utilities\\";
  paths_.Add("\"" + folder + "telquara.exe\"", folder);
  testing_support::ExpectLayoutHoldsOnTour(Tour("gandrupe", [this](std::string_view language) {
    Open<PathsManager, PathsSetup, PathsWindow, PathEditDialog>("gandrupe_", language);
  }));
}

TEST_F(SmallToolLayout, TheRunManagerHoldsItsLayout) {
  smalltools_test::PolicyKey().SetDword("DisallowRun", 1);
  smalltools_test::PolicyKey().Sub("DisallowRun").SetString("1", "notepad.exe");
  testing_support::ExpectLayoutHoldsOnTour(Tour("holmestra", [this](std::string_view language) {
    Open<RestrictManager, RestrictSetup, RestrictWindow, RestrictEditDialog>("holmestra_", language);
  }));
}

}  // namespace
