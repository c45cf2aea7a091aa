// The language file's texts: the message table's defaults, the caption sections and the texts that
// copy another.
#include <gtest/gtest.h>

#include "clean_fixture.h"
#include "cleanmanager/disk_page.h"
#include "cleanmanager/folders_page.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/messages.h"

namespace {

using cleantest::CleanManagerTest;

// The built-in table holds exactly 102 texts, indexed from 0; entries 56 and 63 are the same text,
// and the last two are the main window's caption and a folder name.
TEST(CleanMessages, DefaultsAreTheBuiltInTexts) {
  auto defaults = cleanmanager::DefaultMessages();
  ASSERT_EQ(defaults.size(), 102u);
  EXPECT_EQ(defaults[0], "Push button \"Start search\"");
  EXPECT_EQ(defaults[16], "Recycled (drive ");
  EXPECT_EQ(defaults[35], "The Process of the registry scan not ended! Do You really want to stop the scan and quit?");
  EXPECT_EQ(defaults[56], defaults[63]);
  EXPECT_EQ(defaults[100], "Clean Manager");
  EXPECT_EQ(defaults[101], "Dllcache Folder");
}

// Adds nothing to the shared fixture, so these tests run under their own suite name.
class TextsTest : public CleanManagerTest {};

TEST_F(TextsTest, ALanguageFileReplacesTheTextsAndTheirCopies) {
  // Start's second argument picks the language, and this file is named after "test". Message 25 is
  // present but empty, row 64 of the mask descriptions is not a built-in row, and the settings
  // form gets no key 0.
  folder_.Write("Language\\vistomel_test.lng",
                "[messages]\r\n25=\r\n100=Cleaner\r\n1=Halt\r\n"
                "[main]\r\n3=Disks\r\n9=Options\r\n10=Quit\r\n15=Show\r\n"
                "[regclean]\r\n15=Uninstall errors\r\n24=Experts only\r\n28=Setup\r\n31=Ask first\r\n"
                "[filesclean]\r\n3=Where\r\n22=Delete\r\n"
                "[filesclean_maskdesc]\r\n0=Dashes\r\n64=not a built-in row\r\n"
                "[filesclean_foldersdesc]\r\n6=Network\r\n"
                "[Listclean]\r\n3=Find files\r\n"
                "[Settings]\r\n0=Scheduler\r\n1=With Windows\r\n"
                "[exceptionform]\r\n0=Exception\r\n1=Where\r\n"
                "[maskform]\r\n2=About\r\n"
                "[uninstform]\r\n5=Publisher\r\n"
                "[cancelform]\r\n0=Careful\r\n7=Stop, close\r\n"
                "[foldersmenu]\r\n0=Check all\r\n1=Uncheck all\r\n2=Invert\r\n3=Open folder\r\n4=Properties\r\n");
  // The user mask goes into the settings before Start, so it loads as a row after the 64 built-in
  // mask rows; its stored description must win over the language file's key 64.
  sys::IniFile settings(Ini());
  EXPECT_TRUE(settings.WriteString("user_filemasks", "*.user", "kept description"));
  Start({}, "test");
  cleanmanager::CleanManager& p = *program_;
  EXPECT_EQ(p.Message(25), "Search completed");  // present but empty
  // 120 is past the 102 defaults and the language file has no such key.
  EXPECT_EQ(p.Message(120), "");                 // no default
  EXPECT_EQ(p.Message(1), "Halt");
  cleanmanager::TForm1& f = Main();
  // The main caption comes from message 100.
  EXPECT_EQ(f.Caption(), "Cleaner");
  // The single [main] key 3 reaches the page caption, the tool button and the menu item; key 10
  // reaches both quit items the same way.
  EXPECT_EQ(f.DiskClean->Caption(), "Disks");
  EXPECT_EQ(f.ToolButton2->Caption(), "Disks");
  EXPECT_EQ(f.N55->Caption(), "Disks");
  EXPECT_EQ(f.N51->Caption(), "Quit");
  EXPECT_EQ(f.Exit1->Caption(), "Quit");
  EXPECT_EQ(f.Showmainform1->Caption(), "Show");
  EXPECT_EQ(Registry().ListView4->ItemText(0), "Uninstall errors");
  EXPECT_EQ(Registry().ListView4->ItemText(8, 1), "Experts only");
  EXPECT_EQ(Registry().ListView9->ItemText(0, 1), "Setup");
  EXPECT_EQ(Registry().CheckBox1->Caption(), "Ask first");
  // [filesclean] key 3 and [exceptionform] key 1 share the text "Where" but feed different forms.
  EXPECT_EQ(Disk().TabSheet1->Caption(), "Where");
  EXPECT_EQ(Disk().RadioButton2->Caption(), "Delete");
  EXPECT_EQ(Disk().ListView7->ItemText(0, 1), "Dashes");
  // A user row keeps its stored description.
  ASSERT_EQ(Disk().ListView7->Count(), 65);
  EXPECT_EQ(Disk().ListView7->ItemText(64, 1), "kept description");
  EXPECT_EQ(Disk().ListView5->ItemText(6, 1), "Network");
  EXPECT_EQ(f.MRUListView->ItemText(3), "Find files");
  cleanmanager::TSettForm& s = Sett();
  EXPECT_EQ(s.Caption(), "Options");  // the settings menu item's text
  EXPECT_EQ(s.TabSheet2->Caption(), "Scheduler");
  EXPECT_EQ(s.CheckBox1->Caption(), "With Windows");
  cleanmanager::CleanForms& w = p.forms;
  EXPECT_EQ(w.Edit_file_Form->Caption(), "Exception");
  EXPECT_EQ(w.EditFold_Form->Caption(), "Exception");
  EXPECT_EQ(w.EditFold_Form->Label1->Caption(), "Where");
  EXPECT_EQ(w.EditFold_Form->Button1->Caption(), "Ok");  // message 18
  // [maskform] has no key for this caption, so the designed text stays.
  EXPECT_EQ(w.Form2->Caption(), "Редактирование маски");
  EXPECT_EQ(w.RegMaskForm->Label2->Caption(), "About");
  EXPECT_EQ(w.RegMaskForm->Button2->Caption(), "Cancel");
  EXPECT_EQ(w.uninstform->Labels[1]->Caption(), "Publisher");
  EXPECT_EQ(w.Form3->Caption(), "Careful");
  EXPECT_EQ(w.Form3->Button2->Caption(), "Stop, close");
  // The folder popup takes its five texts, each on its own item; the registry exclusion popup's check
  // commands copy the first three.
  std::vector<std::string> folderItems, exclusionItems;
  // Separator items, captioned "-", are skipped so only the five text items are compared in order.
  for (ui::MenuItem* item : f.FoldersPage->FolderPopupMenu->Items().Items())
    if (item->Caption() != "-") folderItems.push_back(item->Caption());
  for (ui::MenuItem* item : f.RegistryPage->ExclusionsPopupMenu->Items().Items())
    exclusionItems.push_back(item->Caption());
  EXPECT_EQ(folderItems, (std::vector<std::string>{"Check all", "Uncheck all", "Invert", "Open folder", "Properties"}));
  EXPECT_EQ(exclusionItems, (std::vector<std::string>{"Check all", "Uncheck all", "Invert"}));
}

// The entry dialogs are made when first opened: the folder-exception dialog then copies the texts of the
// file-exception dialog, made on the way, and adds its row to its list.
TEST_F(TextsTest, AnEntryDialogMadeWhenFirstOpenedHasItsTextsAndFillsItsList) {
  folder_.Write("Language\\vistomel_test.lng", "[exceptionform]\r\n0=Exception\r\n1=Where\r\n");
  Start({}, "test");
  cleanmanager::CleanForms& w = program_->forms;
  // IfCreated reports nullptr until a dialog is first used, so neither entry dialog exists right
  // after start.
  ASSERT_EQ(w.EditFold_Form.IfCreated(), nullptr);
  ASSERT_EQ(w.Edit_file_Form.IfCreated(), nullptr);
  ui::ListView& folders = *Disk().ListView5;
  int rows = folders.Count();
  // The handler runs when the dialog opens modally: it checks the copied texts, types a path,
  // presses OK and returns Ok.
  dialogs_.ExpectModal("EditFold_Form", [&](ui::Form& form) {
    EXPECT_EQ(form.Caption(), "Exception");
    EXPECT_EQ(w.EditFold_Form->Label1->Caption(), "Where");
    EXPECT_EQ(w.EditFold_Form->Button1->Caption(), "Ok");
    w.EditFold_Form->Edit1->SetText("C:\\kept");
    w.EditFold_Form->Button1->Click();
    return ui::ModalResult::Ok;
  });
  // Button15 is what opens the folder-exception dialog; after it returns the new path must be the
  // last row, checked.
  Main().DiskPage->Button15->Click();
  ASSERT_EQ(folders.Count(), rows + 1);
  EXPECT_EQ(folders.ItemText(rows), "C:\\kept");
  EXPECT_TRUE(folders.Checked(rows));
  // The file-exception dialog now exists and carries the language caption.
  EXPECT_EQ(w.Edit_file_Form->Caption(), "Exception");
}

TEST_F(TextsTest, WithoutALanguageFileTheDesignedTextsStay) {
  // No language file with this name was written, so every caption keeps its designed text,
  // including the Russian ones.
  Start({}, "nosuchlanguage");
  cleanmanager::TForm1& f = Main();
  EXPECT_EQ(f.Caption(), "Clean Manager");
  EXPECT_EQ(f.fastclean->Caption(), "Быстрая чистка");
  EXPECT_EQ(Registry().ListView4->ItemText(8, 1), "Только для опытных пользователей");
  EXPECT_EQ(program_->forms.Form2->Button2->Caption(), "Cancel");
  EXPECT_EQ(program_->forms.Form3->Caption(), "Attention!");
}

}  // namespace
