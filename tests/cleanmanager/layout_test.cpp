// The clean manager as the user sees it: every page of the main window (with its option panes) and
// every dialog whole in its designed texts and each shipped language at 96 and 144 pixels per inch,
// the main window's pages also at its smallest size.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "clean_fixture.h"
#include "cleanmanager/dialogs.h"
#include "cleanmanager/folders_page.h"
#include "cleanmanager/forms.h"
#include "cleanmanager/lists_page.h"
#include "cleanmanager/settform.h"
#include "support/language_check.h"
#include "support/layout_check.h"

namespace {

using cleantest::CleanManagerTest;

class CleanLayoutTest : public CleanManagerTest {
 protected:
  CleanLayoutTest() { buildPages_ = false; }
  // A page of the main window as its action shows it.
  std::function<ui::Form&()> Page(ui::Action* cleanmanager::TForm1::*action) {
    return [this, action]() -> ui::Form& {
      (Main().*action)->Execute();
      return Main();
    };
  }
  // An option pane of the registry or disk page, shown with its button, on one of its tabs.
  std::function<ui::Form&()> Options(bool registry, int tab) {
    return [this, registry, tab]() -> ui::Form& {
      cleanmanager::TForm1& f = Main();
      (registry ? f.RegClean : f.DiskClean)->Execute();
      ui::Button* toggle = registry ? f.RegistryPage->Button10 : f.DiskPage->Button4;
      ui::PageControl* tabs = registry ? Registry().PageControl2 : Disk().PageControl1;
      if (!tabs->Visible()) toggle->Click();
      tabs->SetActivePageIndex(tab);
      return f;
    };
  }
  std::function<ui::Form&()> List(int list) {
    return [this, list]() -> ui::Form& {
      cleanmanager::TForm1& f = Main();
      f.ListClean->Execute();
      f.MRUListView->SetItemIndex(list);
      f.Lists->MRUListViewChange();
      return f;
    };
  }
  // A dialog as it is shown, hidden again after the check.
  template <class Dialog>
  testing_support::LayoutView DialogView(const char* name, shared::FormSlot<Dialog> cleanmanager::CleanForms::*slot) {
    return {name,
            [this, slot]() -> ui::Form& {
              ui::Form& dialog = *(program_->forms.*slot);
              dialog.Show();
              return dialog;
            },
            false, [](ui::Form& dialog) { dialog.Hide(); }};
  }
};

TEST_F(CleanLayoutTest, EveryPageAndDialogHoldsItsLayoutInEveryLanguageAtBothResolutions) {
  for (std::string_view language : testing_support::kShippedLanguages)
    testing_support::CopyShippedLanguageFile(folder_.Path() + "\\", "vistomel_", language);
  using cleanmanager::TForm1;
  using Forms = cleanmanager::CleanForms;
  auto folders = [this]() -> ui::Form& {
    Main().FoldersClean->Execute();
    EXPECT_TRUE(uitest::PumpUntil([&] { return !Main().FoldersPage->Busy(); }));
    return Main();
  };
  testing_support::LayoutTour tour{
      .program = "vistomel",
      .start =
          [this](std::string_view language) {
            // "designed": no file of that name, the built-in texts.
            Start({}, std::string(language));
            Main().Show();
          },
      .views = {{"wizard", Page(&TForm1::fastclean), true},
                {"registry", Page(&TForm1::RegClean), true},
                {"registry_options_0", Options(true, 0)},
                {"registry_options_1", Options(true, 1)},
                {"registry_options_2", Options(true, 2)},
                {"disk", Page(&TForm1::DiskClean), true},
                {"disk_options_0", Options(false, 0)},
                {"disk_options_1", Options(false, 1)},
                {"disk_options_2", Options(false, 2)},
                {"disk_options_3", Options(false, 3)},
                {"folders", folders, true},
                {"lists_1", List(1), true},
                {"lists_" + std::to_string(int(cleanmanager::kInstalledProgramsList)),
                 List(int(cleanmanager::kInstalledProgramsList)), true},
                DialogView("Form2", &Forms::Form2),
                DialogView("EditFold_Form", &Forms::EditFold_Form),
                DialogView("Edit_file_Form", &Forms::Edit_file_Form),
                DialogView("RegMaskForm", &Forms::RegMaskForm),
                DialogView("MaskForm", &Forms::MaskForm),
                DialogView("uninstform", &Forms::uninstform),
                DialogView("SettForm", &Forms::SettForm),
                DialogView("Form3", &Forms::Form3)},
      .stop = [this] { Stop(); },
  };
  testing_support::ExpectLayoutHoldsOnTour(tour);
}

}  // namespace
