// The clean manager as the user sees it: every page of the main window (with its option panes) and
// every dialog whole in its designed texts and each shipped language at 96 and 144 pixels per inch,
// the main window also at its smallest size.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "clean_fixture.h"
#include "cleanmanager/dialogs.h"
#include "cleanmanager/folders_page.h"
#include "cleanmanager/lists_page.h"
#include "cleanmanager/settform.h"
#include "support/language_check.h"
#include "support/layout_check.h"

namespace {

using cleantest::CleanManagerTest;

class CleanLayoutTest : public CleanManagerTest {
 protected:
  void Check(ui::Form& form, const std::string& name) {
    uitest::Pump();
    testing_support::ExpectLayoutHolds(form, name);
    testing_support::SaveWindowPicture(form, name);
  }
  // A dialog as it is shown, then hidden again.
  void CheckDialog(ui::Form& dialog, const std::string& name) {
    dialog.Show();
    Check(dialog, name);
    dialog.Hide();
  }
};

TEST_F(CleanLayoutTest, EveryPageAndDialogHoldsItsLayoutInEveryLanguageAtBothResolutions) {
  for (std::string_view language : testing_support::kShippedLanguages)
    testing_support::CopyShippedLanguageFile(folder_.Path() + "\\", "vistomel_", language);
  testing_support::AtBothResolutions([&] {
    // "designed": no file of that name, the built-in texts.
    for (std::string_view language :
         {std::string_view("designed"), std::string_view("english"), std::string_view("german")}) {
      Start({}, std::string(language));
      cleanmanager::TForm1& f = Main();
      f.Show();
      std::string name =
          "vistomel_" + std::string(language) + "_" + std::to_string(testing_support::CheckedPixelsPerInch());
      f.fastclean->Execute();
      Check(f, name + "_wizard");
      testing_support::ExpectLayoutHoldsAtMinimumSize(f, name + "_wizard");
      f.RegClean->Execute();
      Check(f, name + "_registry");
      testing_support::ExpectLayoutHoldsAtMinimumSize(f, name + "_registry");
      f.RegistryPage->Button10->Click();
      Check(f, name + "_registry_options");
      for (ui::TabSheet* page : {Registry().TabSheet7, Registry().TabSheet6}) {
        Registry().PageControl2->SetActivePage(page);
        Check(f, name + "_registry_" + page->Name());
      }
      f.RegistryPage->Button10->Click();
      f.DiskClean->Execute();
      Check(f, name + "_disk");
      testing_support::ExpectLayoutHoldsAtMinimumSize(f, name + "_disk");
      f.DiskPage->Button4->Click();
      for (int page = 0; page < Disk().PageControl1->PageCount(); ++page) {
        Disk().PageControl1->SetActivePageIndex(page);
        Check(f, name + "_disk_" + std::to_string(page));
      }
      f.DiskPage->Button4->Click();
      f.FoldersClean->Execute();
      ASSERT_TRUE(uitest::PumpUntil([&] { return !f.FoldersPage->Busy(); }));
      Check(f, name + "_folders");
      testing_support::ExpectLayoutHoldsAtMinimumSize(f, name + "_folders");
      f.ListClean->Execute();
      cleanmanager::ListsPage& lists = *f.Lists;
      for (int list : {1, int(cleanmanager::kInstalledProgramsList)}) {
        f.MRUListView->SetItemIndex(list);
        lists.MRUListViewChange();
        Check(f, name + "_lists_" + std::to_string(list));
        testing_support::ExpectLayoutHoldsAtMinimumSize(f, name + "_lists_" + std::to_string(list));
      }
      cleanmanager::CleanForms& w = program_->forms;
      CheckDialog(*w.Form2, name + "_Form2");
      CheckDialog(*w.EditFold_Form, name + "_EditFold_Form");
      CheckDialog(*w.Edit_file_Form, name + "_Edit_file_Form");
      CheckDialog(*w.RegMaskForm, name + "_RegMaskForm");
      CheckDialog(*w.MaskForm, name + "_MaskForm");
      CheckDialog(*w.uninstform, name + "_uninstform");
      CheckDialog(*w.SettForm, name + "_SettForm");
      CheckDialog(*w.Form3, name + "_Form3");
      Stop();
    }
  });
}

}  // namespace
