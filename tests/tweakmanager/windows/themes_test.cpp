// Themes on real windows: the theme list of a real language file, the themes panel, the theme chooser
// filtering the tree, and the editor of a plug-in's own themes writing its file.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/themes.h"

using namespace tweakmanager;

namespace {

std::string Plugin(const std::string& name, const std::string& theme) {
  // Each plug-in has one checkbox object and exactly one theme, key 0 of english_subjects; lines
  // end in a bare "\n".
  return "[main]\nversion=1\nobjects=a\nSupport=XP\n[english]\nname=" + name + "\n[english_subjects]\n0=" + theme +
         "\n[a]\nType=checkbox\nKeyPath=\\Software\\ZarnikTests\\Themes\nValName=a\n";
}

class ThemesTest : public ::testing::Test {
 protected:
  // Row 1 of the default theme section is empty, and the panel test expects no button for it.
  explicit ThemesTest(const std::string& themes = "[themes]\n0=System\n1=\n2=Explorer\\Start-up\n") {
    WorkFolders folders;
    folders.programFolder = folder_.Path() + "\\";
    folders.pluginsFolder = folder_.MakeFolder("Plugins");
    folders.languageFolder = folder_.MakeFolder("Language");
    folders.undoFolder = folder_.MakeFolder("Undo\\Telquara");
    folder_.Write("Language\\telquara_english.lng", themes);
    folder_.Write("Plugins\\one.plg", Plugin("One", "System"));
    folder_.Write("Plugins\\two.plg", Plugin("Two", "Explorer\\Start-up"));
    own_.program.SetFolders(folders);
    own_.program.LoadLanguage("english");
    // "XP" matches the Support=XP line that both test plug-ins carry.
    own_.program.osCode = "XP";
    main_ = &*Forms().mainform;
    // The theme list is loaded before the tree is built from the plug-ins.
    LoadThemeList(Program());
    ReloadPluginsTree(Program());
  }
  // The pane's plug-in selection is cleared while the program and folder members are still alive;
  // they are destroyed after this body runs.
  ~ThemesTest() override { main_->Pane().PluginsTreeChange(nullptr); }

  std::vector<std::string> PanelCaptions() {
    std::vector<std::string> captions;
    for (ui::ToolButton* button : main_->ToolBar2->Buttons()) captions.push_back(button->Caption());
    return captions;
  }
  std::vector<std::string> StoredThemes() {
    // Each row of the themes section is returned as "key=value", in file order.
    sys::IniFile file(ThemesFile(Program()));
    std::vector<std::string> themes;
    for (const auto& [key, value] : file.ReadSectionValues("themes")) themes.push_back(key + "=" + value);
    return themes;
  }
  size_t PluginNodes(const PluginTree::Nodes& nodes) {
    size_t n = 0;
    // The count recurses into every child list and counts only nodes that are not folders.
    for (const auto& node : nodes) n += (node->data.IsFolder() ? 0 : 1) + PluginNodes(node->children);
    return n;
  }

  // folder_ is declared first, so it is destroyed after own_.
  testing_support::TempFolder folder_;
  OwnProgram own_;
  Tmainform* main_ = nullptr;
};

class EmptyThemesTest : public ThemesTest {
 protected:
  // This language file has no themes section at all.
  EmptyThemesTest() : ThemesTest("[other]\nx=1\n") {}
};

TEST_F(EmptyThemesTest, AnEmptySectionGivesOnlyAllThemes) {
  EXPECT_EQ(Program().themeList, std::vector<std::string>{"All Themes"});
  ASSERT_EQ(PanelCaptions(), std::vector<std::string>{"All Themes"});
  // With "All Themes" as the only button, that button starts pressed.
  EXPECT_TRUE(main_->ToolBar2->Buttons()[0]->Down());
}

TEST_F(ThemesTest, ThePanelHasOneButtonPerRowAndFiltersTheTree) {
  // "All Themes" always comes last, after one button for each non-empty row.
  EXPECT_EQ(PanelCaptions(), (std::vector<std::string>{"System", "Explorer\\Start-up", "All Themes"}));
  EXPECT_EQ(PluginNodes(TreeModel(Program()).Roots()), 2u);
  main_->ToolBar2->Buttons()[0]->Click();
  EXPECT_EQ(Program().currentTheme, "System");
  EXPECT_EQ(main_->Caption(), "Tweak Manager - System");
  EXPECT_EQ(PluginNodes(TreeModel(Program()).Roots()), 1u);
  EXPECT_TRUE(main_->ToolBar2->Buttons()[0]->Down());
  // Button 2 is "All Themes"; choosing it sets an empty current theme and shows both plug-ins
  // again.
  main_->ToolBar2->Buttons()[2]->Click();
  EXPECT_EQ(Program().currentTheme, "");
  EXPECT_EQ(PluginNodes(TreeModel(Program()).Roots()), 2u);
}

TEST_F(ThemesTest, TheChooserSetsTheThemeAddsAndDeletesThemes) {
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("Choose theme", [](ui::Form& form) {
    auto& chooser = static_cast<TForm1&>(form);
    EXPECT_EQ(chooser.SubjList->ItemIndex(), 2);  // no theme: the last row
    EXPECT_EQ(chooser.SubjList->Count(), 3);
    // Row 1 is "Explorer\Start-up", and the checks after the click expect that theme.
    chooser.SubjList->SetItemIndex(1);
    chooser.BitBtn1->Click();
    return ui::ModalResult::Ok;
  });
  // New: a theme whose name holds "\" and "=" is stored as it is; then the first one deleted.
  dialogs.ExpectInput("Enter theme name", "Tools\\Disk=C");
  dialogs.ExpectMessage("System", IDYES);
  ui::DialogsScope scope(dialogs);
  // The menu command opens the chooser, which runs the first scripted modal.
  main_->N10->Click();
  EXPECT_EQ(Program().currentTheme, "Explorer\\Start-up");
  EXPECT_EQ(main_->Caption(), "Tweak Manager - Explorer\\Start-up");
  EXPECT_EQ(PluginNodes(TreeModel(Program()).Roots()), 1u);

  TForm1& chooser = *Forms().Form1;
  // New takes the scripted name "Tools\Disk=C" and stores it as the next key, 2, which becomes the
  // selected row.
  chooser.BitBtn3Click();
  EXPECT_EQ(StoredThemes(), (std::vector<std::string>{"0=System", "1=Explorer\\Start-up", "2=Tools\\Disk=C"}));
  EXPECT_EQ(chooser.SubjList->ItemIndex(), 2);
  chooser.SubjList->SetItemIndex(0);
  // Deleting row 0 uses the "System" confirmation answered with Yes. The remaining rows are
  // renumbered from 0, and the panel buttons follow.
  chooser.BitBtn4Click();
  EXPECT_EQ(StoredThemes(), (std::vector<std::string>{"0=Explorer\\Start-up", "1=Tools\\Disk=C"}));
  EXPECT_EQ(PanelCaptions(), (std::vector<std::string>{"Explorer\\Start-up", "Tools\\Disk=C", "All Themes"}));
  // Satisfied checks that every scripted dialog was used.
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST_F(ThemesTest, TheChooserFitsItsWidthToItsButtonsAtEveryShowing) {
  TForm1& chooser = *Forms().Form1;
  int widths[2] = {};
  ui::ScriptedDialogs dialogs;
  // One script is queued for each showing. Each records the width it opens with and then widens
  // the form to 600.
  for (int& width : widths)
    dialogs.ExpectModal("Choose theme", [&width](ui::Form& form) {
      auto& c = static_cast<TForm1&>(form);
      // 18 pixels after the New button's right edge in the window; the buttons fit inside it.
      int right = c.Panel1->Left() + c.BitBtn3->Left() + c.BitBtn3->Width();
      EXPECT_EQ(c.Width(), right + 18);
      EXPECT_LE(right, c.ClientWidth());
      EXPECT_GT(c.SubjList->Width(), 100);
      width = c.Width();
      c.SetWidth(600);  // the user widens it
      return ui::ModalResult::Cancel;
    });
  ui::DialogsScope scope(dialogs);
  ui::CurrentDialogs().ShowModal(chooser);
  ui::CurrentDialogs().ShowModal(chooser);
  // Equal widths show that the widening done in the first showing is not carried into the second.
  EXPECT_EQ(widths[0], widths[1]);
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST_F(ThemesTest, TheEditorRewritesThePluginsOwnThemes) {
  TreeNode* node = TreeModel(Program()).FindPath("System\\One");
  ASSERT_NE(node, nullptr);
  // The plug-in "One" becomes the current plug-in that the editor works on.
  main_->Pane().PluginsTreeChange(node);
  ASSERT_NE(main_->Pane().CurrentPlugin(), nullptr);
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("Select theme for add", [](ui::Form& form) {
    auto& editor = static_cast<Taddthemeform&>(form);
    // The left list holds every stored theme and the right list holds the plug-in's own themes.
    EXPECT_EQ(editor.ListBox1->Items(), (std::vector<std::string>{"System", "Explorer\\Start-up"}));
    EXPECT_EQ(editor.ListBox2->Items(), std::vector<std::string>{"System"});
    // These clicks add "Explorer\Start-up" and take "System" out, as the check of the file below
    // confirms.
    editor.ListBox1->SetItemIndex(1);
    editor.ListBox1->SetSelected(1, true);
    editor.BitBtn3->Click();
    editor.ListBox2->SetSelected(0, true);
    editor.BitBtn1->Click();
    editor.BitBtn5->Click();
    return form.GetModalResult();
  });
  ui::DialogsScope scope(dialogs);
  ui::CurrentDialogs().ShowModal(*Forms().addthemeform);  // the menu command of the expert mode
  EXPECT_TRUE(dialogs.Satisfied());
  sys::IniFile plugin(folder_.Path() + "\\Plugins\\one.plg");
  // The plug-in's theme section must now hold only the added theme, renumbered as key 0.
  EXPECT_EQ(plugin.ReadSectionValues("english_subjects"),
            (std::vector<std::pair<std::string, std::string>>{{"0", "Explorer\\Start-up"}}));
}

TEST_F(ThemesTest, TheEditorWithoutAPluginJustCloses) {
  main_->Pane().PluginsTreeChange(nullptr);
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("addthemeform", [](ui::Form& form) {
    auto& editor = static_cast<Taddthemeform&>(form);
    // With no current plug-in the right list starts empty.
    EXPECT_EQ(editor.ListBox2->Count(), 0);
    editor.BitBtn5->Click();
    return form.GetModalResult();
  });
  ui::DialogsScope scope(dialogs);
  ui::CurrentDialogs().ShowModal(*Forms().addthemeform);
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST_F(ThemesTest, RowsAreDraggedIntoThePluginsListAndWithinIt) {
  TreeNode* node = TreeModel(Program()).FindPath("System\\One");
  ASSERT_NE(node, nullptr);
  main_->Pane().PluginsTreeChange(node);
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("addthemeform", [](ui::Form& form) {
    auto& editor = static_cast<Taddthemeform&>(form);
    // The mouse drags the second theme from the left list and drops it on the right one.
    HWND from = editor.ListBox1->Handle();
    RECT row{};
    // The second row's rectangle gives a press point just inside that row.
    SendMessageW(from, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    POINT start{row.left + 5, row.top + 2};
    POINT drop{5, 5};
    // The drop point is 5,5 in the right list, turned into the left list's coordinates because
    // every mouse message goes to the left list.
    MapWindowPoints(editor.ListBox2->Handle(), from, &drop, 1);
    SendMessageW(from, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    SendMessageW(from, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 20, start.y + 20));
    SendMessageW(from, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    SendMessageW(from, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    EXPECT_EQ(editor.ListBox2->Items(), (std::vector<std::string>{"System", "Explorer\\Start-up"}));
    // Within the plug-in's list the current row moves under the mouse; below the last row to the end.
    editor.ListBox2->AddItem("Third");
    editor.ListBox2->SetItemIndex(2);
    // Position 1 falls on the first row, so "Third" moves from index 2 to index 0.
    editor.ListBox2DragDrop(*editor.ListBox2, 1);
    EXPECT_EQ(editor.ListBox2->Items(), (std::vector<std::string>{"Third", "System", "Explorer\\Start-up"}));
    editor.ListBox2->SetItemIndex(0);
    // Position 1000 lies below the last row, so "Third", now at index 0, moves to the end.
    editor.ListBox2DragDrop(*editor.ListBox2, 1000);
    EXPECT_EQ(editor.ListBox2->Items(), (std::vector<std::string>{"System", "Explorer\\Start-up", "Third"}));
    return ui::ModalResult::Cancel;
  });
  ui::DialogsScope scope(dialogs);
  ui::CurrentDialogs().ShowModal(*Forms().addthemeform);
  EXPECT_TRUE(dialogs.Satisfied());
}

}  // namespace
