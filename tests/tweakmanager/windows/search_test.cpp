// The plug-in search: the matching rules on a table of plug-in files, and the search window over a real
// Plugins folder, with requests and a close arriving while a search runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_search.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/searchform.h"

using namespace tweakmanager;

namespace {

constexpr const char* kTemp =
    "[main]\nversion=1\nobjects=folder,size\n"
    "[english]\nname=Temp folder\nfolder_title=Where the TEMP files go\nfolder_Info=The temp folder.\n"
    "size_title=Size\n"
    "[folder]\nType=edit\nKeyPath=\\Environment\nValName=TEMP\n"
    "[size]\nType=spinedit\nKeyPath=\\Software\\Temp\nValName=Size\n"
    "[other]\nValName=temp\n";

std::vector<std::string> Rows(const std::vector<SearchHit>& hits) {
  std::vector<std::string> rows;
  for (const SearchHit& hit : hits) rows.push_back(hit.value + "|" + hit.section + "|" + hit.key);
  return rows;
}

TEST(PluginSearchTest, FindsTheTextWhereTheOptionsSay) {
  sys::IniReader ini;
  ini.Parse(kTemp);
  const struct {
    const char* text;
    SearchOptions options;
    std::vector<std::string> rows;
  } cases[] = {
      {"TEMP",
       {},
       {"Temp folder|english|Name", "Where the TEMP files go|english|folder_title",
        "The temp folder.|english|folder_Info"}},
      {"TEMP", {.caseSensitive = true}, {"Where the TEMP files go|english|folder_title"}},
      {"temp",
       {.inPluginNames = false, .inParamNames = false, .inSources = true, .inDescriptions = false},
       {"TEMP|folder|ValName", "\\Software\\Temp|size|KeyPath"}},  // [other] is no parameter section
      {"", {.inSources = true}, {}},
      {"nothing like it", {.inSources = true}, {}},
  };
  for (const auto& c : cases) {
    std::vector<SearchHit> hits;
    SearchPluginFile(ini, c.text, c.options, "english", hits);
    EXPECT_EQ(Rows(hits), c.rows) << c.text;
  }
  std::vector<std::string> history;
  AddToHistory(history, "temp");
  AddToHistory(history, "temp");
  AddToHistory(history, "Temp");
  EXPECT_EQ(history, (std::vector<std::string>{"temp", "Temp"}));
}

class SearchWindowTest : public ::testing::Test {
 protected:
  SearchWindowTest() {
    WorkFolders folders;
    folders.programFolder = folder_.Path() + "\\";
    folders.pluginsFolder = folder_.MakeFolder("Plugins");
    folders.undoFolder = folder_.MakeFolder("Undo\\Telquara");
    folder_.Write("Plugins\\temp.plg", kTemp);
    folder_.Write("Plugins\\readme.txt", "no plug-in, no temp word");
    for (int i = 0; i < 20; ++i)
      folder_.Write("Plugins\\p" + std::to_string(i) + ".plg",
                    "[main]\nversion=1\nobjects=a\nSupport=XP\n[english]\nname=Plug-in " + std::to_string(i) +
                        "\n[a]\nType=edit\n");
    own_.program.SetFolders(folders);
    own_.program.LoadLanguage("english");
    own_.program.osCode = "XP";
    Forms().mainform.Get();
    ReloadPluginsTree(Program());
    search_ = &*Forms().Form8;
  }
  ~SearchWindowTest() override { Forms().mainform->Pane().PluginsTreeChange(nullptr); }

  void Start(const std::string& text) {
    search_->SeachComboBox->SetCaption(text);
    search_->Button1->Click();
  }
  // The rows under the grid's titles.
  int Rows() const { return search_->StringGrid1->Count(); }

  testing_support::TempFolder folder_;
  OwnProgram own_;
  TForm8* search_ = nullptr;
};

TEST_F(SearchWindowTest, HitsAreListedAndTheHistoryKeepsEachTextOnce) {
  search_->Show();
  Start("temp");
  EXPECT_EQ(Rows(), 5);  // the name, a title, a description and two source values: no empty row after them
  EXPECT_EQ(search_->Label2->Caption(), "Find: 5");
  EXPECT_EQ(search_->StringGrid1->ItemText(0, 3), folder_.Path() + "\\Plugins\\temp.plg");
  Start("temp");
  EXPECT_EQ(search_->SeachComboBox->Items(), std::vector<std::string>{"temp"});
  EXPECT_EQ(Settings().searchHistory, std::vector<std::string>{"temp"});
  Start("no such words");
  // No hit: one empty row under the titles.
  ASSERT_EQ(Rows(), 1);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(search_->StringGrid1->ItemText(0, column), "");
  EXPECT_EQ(search_->Label2->Caption(), "Find: 0");
  search_->StringGrid1->SetItemIndex(0);
  search_->Button3Click();  // the empty row leads nowhere
  search_->Button4Click();  // nor into the tree
  EXPECT_TRUE(TreeModel(Program()).Empty());
  ReloadPluginsTree(Program());
  Start("");  // an empty text does nothing
  EXPECT_EQ(search_->Label2->Caption(), "Find: 0");
  search_->Button2Click();
  EXPECT_TRUE(search_->SeachComboBox->Items().empty());
  // Enter typed in the text box starts the search.
  search_->SeachComboBox->SetCaption("Temp folder");
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(search_->SeachComboBox->Handle(), &info));
  SendMessageW(info.hwndItem, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(search_->Label2->Caption(), "Find: 2");  // the name and the description
  search_->Hide();
}

TEST_F(SearchWindowTest, TheTreeShowsEachPluginOfTheHitsOnce) {
  Start("Plug-in 1");  // Plug-in 1 and 10 to 19
  EXPECT_EQ(Rows(), 11);
  search_->Button4Click();
  EXPECT_EQ(TreeModel(Program()).Roots().size(), 11u);
  search_->StringGrid1->SetItemIndex(0);
  search_->Button3Click();
  ASSERT_NE(SelectedNode(Program()), nullptr);
  EXPECT_TRUE(sys::SameText(SelectedNode(Program())->data.path, search_->StringGrid1->ItemText(0, 3)));
}

TEST_F(SearchWindowTest, ARequestDuringASearchRestartsItAndClosingStopsIt) {
  search_->Show();
  // A second start arrives while the first one lets messages through: the search restarts, no nesting.
  PostMessageW(search_->Button1->Handle(), BM_CLICK, 0, 0);
  Start("Plug-in");
  EXPECT_FALSE(search_->Searching());
  EXPECT_EQ(Rows(), 20);
  EXPECT_EQ(search_->Label2->Caption(), "Find: 20");

  // The window closed while it searches: the search stops.
  PostMessageW(search_->Handle(), WM_CLOSE, 0, 0);
  Start("temp");
  EXPECT_FALSE(search_->Searching());
  EXPECT_EQ(search_->Label2->Caption(), "Searching...");
  EXPECT_FALSE(search_->Visible());
}

TEST_F(SearchWindowTest, TheGridTitlesComeFromTheirLanguageKeys) {
  auto titles = [this] {
    std::vector<std::string> shown;
    for (int column = 0; column < 4; ++column) shown.push_back(search_->StringGrid1->ColumnCaption(column));
    return shown;
  };
  sys::IniReader english;
  english.Parse("[SearchForm]\n13=Plugin file\n14=Section\n15=Key\n16=Value\n");
  search_->ApplyLanguage(english);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Value", "Section", "Key", "Plugin file"}));
  // A later language without a key keeps that title; a key present but empty empties it.
  sys::IniReader later;
  later.Parse("[SearchForm]\n14=\n15=Schluessel\n16=Wert\n");
  search_->ApplyLanguage(later);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Wert", "", "Schluessel", "Plugin file"}));
}

}  // namespace
