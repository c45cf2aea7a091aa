// The shipped language files of the clean manager: every key and message it reads is there, and with a
// file in place every text of its windows, pages, menus and dialogs comes from it and fits.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "clean_fixture.h"
#include "cleanmanager/engine/builtin_rows.h"
#include "cleanmanager/messages.h"
#include "support/language_check.h"
#include "ui/edit.h"

using testing_support::SectionKeys;
using testing_support::TextPlace;
using testing_support::VisibleText;

namespace {

std::string Rows(std::span<const cleanmanager::BuiltInRow> rows) { return "0-" + std::to_string(rows.size() - 1); }

TEST(CleanLanguageFiles, HoldEveryKeyAndMessageTheProgramReads) {
  std::string masks = Rows(cleanmanager::FileMaskRows()), folders = Rows(cleanmanager::FolderExceptionRows()),
              files = Rows(cleanmanager::FileExceptionRows()), lists = Rows(cleanmanager::HistoryListRows());
  const SectionKeys keys[] = {
      {"main", "1-15"},
      {"regclean", "0-44"},
      {"filesclean", "0-41"},
      {"filesclean_maskdesc", masks},
      {"filesclean_foldersdesc", folders},
      {"filesclean_filesdesc", files},
      {"foldersmenu", "0-4"},
      {"foldersclean", "0-3"},
      {"Listclean", lists},
      {"Listsclean", "0-5"},
      {"Settings", "0-7"},
      {"exceptionform", "0-2"},
      {"maskform", "0-2"},
      {"uninstform", "0-11"},
      {"cancelform", "0-7"},
  };
  for (std::string_view language : testing_support::kShippedLanguages) {
    sys::IniReader file(testing_support::ShippedLanguageFile("vistomel_", language));
    ASSERT_TRUE(file.Loaded()) << language;
    EXPECT_EQ(testing_support::MissingKeys(file, keys), std::vector<std::string>()) << language;
    EXPECT_EQ(
        testing_support::MissingMessages(file, cleanmanager::DefaultMessages().size(), cleanmanager::AddedMessages()),
        std::vector<std::string>())
        << language;
  }
}

class CleanLanguageTest : public cleantest::CleanManagerTest {};

TEST_F(CleanLanguageTest, EveryTextComesFromTheShippedLanguageFile) {
  for (std::string_view language : testing_support::kShippedLanguages) {
    testing_support::CopyShippedLanguageFile(folder_.Path() + "\\", "vistomel_", language);
    Start({}, std::string(language));
    program_->CreateAllForms();
    uitest::Pump();
    sys::IniReader reader(testing_support::ShippedLanguageFile("vistomel_", language));
    testing_support::FileTexts texts(reader);
    // The program's title, which the tray shows (and the caption while a search runs).
    texts.Allow({cleanmanager::kApplicationTitle});
    cleanmanager::TForm1& f = Main();
    // The columns of the built-in lists that hold texts; the others show masks, paths, drives and sizes,
    // as do the result lists and the edit boxes.
    const std::set<std::pair<const ui::Component*, int>> textColumns = {{Registry().ListView4, 0},
                                                                        {Registry().ListView4, 1},
                                                                        {f.MRUListView, 0},
                                                                        {Disk().ListView7, 1},
                                                                        {Disk().ListView5, 1},
                                                                        {Disk().ListView6, 1},
                                                                        {Registry().ListView9, 1},
                                                                        {f.Find<ui::ListView>("ListView3"), 1},
                                                                        {f.Find<ui::ListView>("ListView8"), 0}};
    auto isData = [&](const VisibleText& t) {
      return (t.place == TextPlace::Cell && !textColumns.count({t.component, t.column})) ||
             dynamic_cast<const ui::Edit*>(t.component);
    };
    cleanmanager::CleanForms& w = program_->forms;
    // The mask form stays as it is designed: it takes no text from the file.
    for (ui::Form* form :
         {static_cast<ui::Form*>(w.Form1.IfCreated()), static_cast<ui::Form*>(w.uninstform.IfCreated()),
          static_cast<ui::Form*>(w.Form2.IfCreated()), static_cast<ui::Form*>(w.EditFold_Form.IfCreated()),
          static_cast<ui::Form*>(w.Edit_file_Form.IfCreated()), static_cast<ui::Form*>(w.RegMaskForm.IfCreated()),
          static_cast<ui::Form*>(w.SettForm.IfCreated()), static_cast<ui::Form*>(w.Form3.IfCreated())}) {
      ASSERT_NE(form, nullptr);
      testing_support::ExpectTextsFromFile(*form, texts, language, isData);
    }
    Stop();
  }
}

}  // namespace
