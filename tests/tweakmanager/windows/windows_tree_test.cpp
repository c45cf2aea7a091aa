// The main window over real windows: the plug-in tree with its filters, favourites, the tree
// commands after their questions, the mirrors, the log and the restart actions.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "sys/handles.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/main_commands.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

namespace fs = std::filesystem;
using namespace tweakmanager;

namespace {

// Builds plug-in text with a support list, flags and date in [main] and an english name. The
// optional subject 0 becomes the tree path; an empty subject leaves the plug-in at the top level.
std::string Plugin(const std::string& name, const std::string& support, const std::string& flags,
                   const std::string& date, const std::string& subject) {
  std::string text = "[main]\r\nversion=1\r\nobjects=A\r\nSupport=" + support + "\r\nflags=" + flags +
                     "\r\ndate=" + date + "\r\n[english]\r\nname=" + name + "\r\n";
  if (!subject.empty()) text += "[english_subjects]\r\n0=" + subject + "\r\n";
  return text;
}

// Reads the whole file in binary mode, so CRLF line ends are compared exactly.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every item as indented captions, in view order.
void Dump(ui::TreeView& tree, ui::TreeItem first, int depth, std::string& out) {
  // Depth first, so each item's children follow it directly, indented two spaces per level, as the
  // view shows them.
  for (ui::TreeItem item = first; item; item = tree.Next(item)) {
    out += std::string(depth * 2, ' ') + tree.ItemText(item) + "\n";
    Dump(tree, tree.FirstChild(item), depth + 1, out);
  }
}

// The test's own program with its main window over a fresh program folder.
class MainWindow : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so each test starts from an empty
  // folder. Plug-ins are written after the forms exist. Write does not create Plugins, so the
  // steps above must leave that folder in place, or the files silently go unwritten.
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = fs::path(temp) / ("zarnik_main_" + std::to_string(GetCurrentProcessId()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Program().SetFolders(CreateWorkFolders(sys::Narrow((folder_ / "telquara.exe").wstring())));
    Program().settingsFile = std::make_unique<sys::IniFile>(sys::Narrow((folder_ / "telquara.ini").wstring()));
    Program().osCode = "XP";
    // Selecting unsupported or dangerous plug-ins asks first; these tests are about the tree.
    Settings().confirmSupport = Settings().confirmDanger = false;
    CreateForms(Program());
    Tmainform& m = Main();
    // Which node commands are enabled is the plug-in window's choice on selection; here all are.
    for (ui::MenuItem* item : {m.N17, m.N19, m.N20, m.N25, m.N26, m.N27, m.addfavorites}) item->SetEnabled(true);
    // With osCode XP: "Old one" supports only 98, "Danger one" carries the danger flag, "Bad date"
    // has an impossible date, "Root one" has no subject, and notes.txt has no .plg extension.
    Write("danger.plg", Plugin("Danger one", "XP,2000", "danger", "", "Explorer\\Icons"));
    Write("old.plg", Plugin("Old one", "98", "", "01.01.2001", "System"));
    Write("root.plg", Plugin("Root one", "XP", "", "", ""));
    Write("bad_date.plg", Plugin("Bad date", "XP", "", "2024-13-99", "System"));
    Write("notes.txt", "not a plug-in");
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static Tmainform& Main() { return *Forms().mainform; }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "Plugins" / name, std::ios::binary) << text;
  }
  std::string Tree() {
    std::string out;
    Dump(*Main().PluginsTree, Main().PluginsTree->First(), 0, out);
    return out;
  }
  // Selection lets the plug-in window set which node commands are enabled; here the command is chosen anyway.
  static void Choose(ui::MenuItem* item) {
    item->SetEnabled(true);
    item->Click();
  }
  // Selects by backslash path through the program and returns whatever the view then has selected.
  ui::TreeItem Find(const std::string& caption) {
    SelectTreePath(Program(), caption);
    return Main().PluginsTree->Selected();
  }

  fs::path folder_;
};

TEST_F(MainWindow, FiltersAndWithoutPathsGiveTheirTrees) {
  ReloadPluginsTree(Program());
  EXPECT_FALSE(TreeLoading(Program()));
  EXPECT_FALSE(ui::App().BusyCursor());
  // Plug-ins rank by their paths against the word "Folder" of the folders.
  EXPECT_EQ(Tree(), "Root one\nExplorer\n  Icons\n    Danger one\nSystem\n  Bad date\n  Old one\n");
  // The filters add up: each case's tree is the result of every menu item clicked so far. The
  // clicks after the loop turn them all off again.
  struct Case {
    ui::MenuItem* item;
    const char* tree;
  } cases[] = {
      {Main().show_only_support, "Root one\nExplorer\n  Icons\n    Danger one\nSystem\n  Bad date\n"},
      {Main().show_only_danger, "Root one\nSystem\n  Bad date\n"},
      // An empty date is new; one that is no date is not (and does not stop the scan).
      {Main().show_only_new, "Root one\n"},
  };
  for (const Case& c : cases) {
    c.item->Click();
    EXPECT_EQ(Tree(), c.tree) << c.item->Name();
  }
  for (const Case& c : cases) c.item->Click();
  // Without paths the tree is flat and sorted by caption. The notpath menu item and ToolButton12
  // mirror each other.
  Main().notpath->Click();
  EXPECT_TRUE(Main().ToolButton12->Down());
  EXPECT_EQ(Tree(), "Bad date\nDanger one\nOld one\nRoot one\n");
  Main().ToolButton12->Click();  // the tool button turns it off again
  EXPECT_FALSE(Main().notpath->Checked());
  // Seven items: four plug-ins and three path nodes (Explorer, Icons, System).
  EXPECT_EQ(Main().PluginsTree->Count(), 7);
  EXPECT_EQ(Main().PluginsTree->ItemImage(Find("System\\Old one")), 4);
}

// As built, Zed and Alpha keep their load order under Theme\Sub. A Right-arrow keypress on the
// focused tree expands Theme, which re-sorts every level below it by caption in both the view and
// the TreeModel.
TEST_F(MainWindow, ExpandingANodeSortsTheLevelsBelowItByCaption) {
  Write("a.plg", Plugin("Zed", "XP", "", "", "Theme\\Sub"));
  Write("b.plg", Plugin("Alpha", "XP", "", "", "Theme\\Sub"));
  ReloadPluginsTree(Program());
  // Built: by path at every level.
  const std::string built =
      "Root one\nExplorer\n  Icons\n    Danger one\nSystem\n  Bad date\n  Old one\nTheme\n  Sub\n";
  EXPECT_EQ(Tree(), built + "    Zed\n    Alpha\n");
  // The user opens "Theme": the levels below it go by caption, in the view and the model.
  ui::TreeView& tree = *Main().PluginsTree;
  tree.SetSelected(Find("Theme"));
  tree.SetFocus();
  SendMessageW(tree.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(tree.Expanded(Find("Theme")));
  EXPECT_EQ(Tree(), built + "    Alpha\n    Zed\n");
  const TreeNode* sub = TreeModel(Program()).FindPath("Theme\\Sub");
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->children.size(), 2u);
  EXPECT_EQ(sub->children[0]->text, "Alpha");
  // The view's items still lead to their nodes.
  SelectTreePath(Program(), "Theme\\Sub\\Zed");
  ASSERT_NE(SelectedNode(Program()), nullptr);
  EXPECT_EQ(SelectedNode(Program())->text, "Zed");
}

// With no plug-ins, N26 and ApplyButton are disabled even though SetUp enabled N26, while
// Newplugin1 stays usable.
TEST_F(MainWindow, EmptyFolderDisablesNodeCommands) {
  fs::remove_all(folder_ / "Plugins");
  fs::create_directories(folder_ / "Plugins");
  ReloadPluginsTree(Program());
  EXPECT_EQ(Main().PluginsTree->Count(), 0);
  EXPECT_FALSE(Main().N26->Enabled());
  EXPECT_FALSE(Main().ApplyButton->Enabled());
  EXPECT_TRUE(Main().Newplugin1->Enabled());
}

TEST_F(MainWindow, FavouritesSurviveInTheFileAndTheMenu) {
  ReloadPluginsTree(Program());
  ASSERT_NE(Find("System\\Old one"), nullptr);
  // Tag 0 on addfavorites adds the selected plug-in and tag 1 removes it. The favourites file
  // holds one plug-in file name per CRLF line.
  Main().addfavorites->SetTag(0);
  Main().addfavorites->Click();
  EXPECT_EQ(ReadFile(folder_ / "telquara_favorities.ini"), "old.plg\r\n");
  EXPECT_TRUE(SelectedNode(Program())->data.favorite);
  auto hints = [] {
    std::vector<std::string> out;
    for (ui::MenuItem* item : Main().Favorities1->Items())
      if (item->Tag() == 777) out.push_back(item->Hint() + "=" + item->Caption());
    return out;
  };
  EXPECT_EQ(hints(), std::vector<std::string>{"old.plg=Old one"});
  // As after a restart: the tree reads the file again; the filter shows only the favourite.
  Main().Loadallfavoritiesintree1->Click();
  EXPECT_TRUE(Main().ToolButton7->Down());
  EXPECT_EQ(Tree(), "System\n  Old one\n");
  Main().show_only_favorites->Click();
  // The jump uses the scan's theme path, also when the theme is set elsewhere.
  Program().currentTheme = "Explorer";
  ReloadPluginsTree(Program());
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage(Message(33), IDYES);
  Main().Favorities1->Items().back()->Click();
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_EQ(Program().currentTheme, "");
  ASSERT_NE(SelectedNode(Program()), nullptr);
  EXPECT_EQ(SelectedNode(Program())->text, "Old one");
  Main().addfavorites->SetTag(1);
  Main().addfavorites->Click();
  EXPECT_EQ(ReadFile(folder_ / "telquara_favorities.ini"), "");
  EXPECT_TRUE(hints().empty());
}

TEST_F(MainWindow, DeleteFromTreeAndDeleteSourceAskFirst) {
  ReloadPluginsTree(Program());
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  // The first answer (no) goes to N26 and keeps the node. The second (yes) goes to N20, which
  // removes only the tree node; the file stays, so a reread brings the node back.
  dialogs.ExpectMessage("Root one", IDNO).ExpectMessage("Root one", IDYES);
  Find("Root one");
  Choose(Main().N26);
  EXPECT_NE(Tree().find("Root one"), std::string::npos);
  Find("Root one");
  Choose(Main().N20);
  EXPECT_EQ(Tree().find("Root one"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder_ / "Plugins" / "root.plg"));
  ReloadPluginsTree(Program());  // back with the next reread
  EXPECT_NE(Tree().find("Root one"), std::string::npos);

  // A file that cannot go keeps its node and is told.
  dialogs.ExpectMessage("Root one", IDYES).ExpectMessage("root.plg: ", IDOK);
  {
    // The handle allows only shared reading, so deleting the file fails while it is open. The
    // failure is reported as "root.plg: …" and the node stays. UniqueHandle closes the file at the
    // end of the block.
    sys::UniqueHandle open(CreateFileW((folder_ / "Plugins" / "root.plg").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(open);
    Find("Root one");
    Choose(Main().N27);
  }
  EXPECT_TRUE(fs::exists(folder_ / "Plugins" / "root.plg"));
  EXPECT_NE(Tree().find("Root one"), std::string::npos);

  // N27 answered no keeps the file, and N19 answered yes deletes both the file and its node.
  dialogs.ExpectMessage("Old one", IDNO).ExpectMessage("Old one", IDYES);
  Find("System\\Old one");
  Choose(Main().N27);
  EXPECT_TRUE(fs::exists(folder_ / "Plugins" / "old.plg"));
  Find("System\\Old one");
  Choose(Main().N19);
  EXPECT_FALSE(fs::exists(folder_ / "Plugins" / "old.plg"));
  EXPECT_EQ(Tree().find("Old one"), std::string::npos);
  EXPECT_TRUE(dialogs.Satisfied()) << ::testing::PrintToString(dialogs.Asked());
}

TEST_F(MainWindow, ShortcutsMirrorsAndEditSource) {
  ui::Menu& menu = *Main().MainMenu1;
  EXPECT_EQ(menu.FindItem(ui::TextToShortCut("Ctrl+F8")), Main().N26);
  // FindItem finds shortcuts of hidden items too.
  EXPECT_EQ(menu.FindItem(ui::TextToShortCut("F7")), Main().newplugin);  // hidden, still found
  EXPECT_EQ(menu.FindItem(ui::TextToShortCut("Shift+F6")), Main().Refreshall);

  // ShowInfo and ToolButton3 mirror each other and show or hide ScrollBox1. AllUsersmode1 flips
  // the setting and ToolButton16, and is clicked twice so the setting ends as it began.
  Main().ShowInfo->Click();
  EXPECT_FALSE(Main().ToolButton3->Down());
  EXPECT_FALSE(Main().ScrollBox1->Visible());
  Main().ToolButton3->Click();
  EXPECT_TRUE(Main().ShowInfo->Checked());
  EXPECT_TRUE(Main().ScrollBox1->Visible());
  bool mode = Settings().allUsersMode;
  Main().AllUsersmode1->Click();
  EXPECT_EQ(Settings().allUsersMode, !mode);
  EXPECT_EQ(Main().ToolButton16->Down(), !mode);
  Main().AllUsersmode1->Click();

  fs::create_directories(folder_ / "Plugins" / "with space");
  ReloadPluginsTree(Program());
  Find("Root one");
  sys::RecordingLauncher launcher;
  {
    sys::LauncherScope scope(launcher);
    Choose(Main().N25);
  }
  ASSERT_EQ(launcher.calls.size(), 1u);
  // The source opens maximized in notepad, with the plug-in path in quotes.
  EXPECT_EQ(launcher.calls[0].file, "notepad.exe \"" + Program().Folders().pluginsFolder + "\\root.plg\"");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWMAXIMIZED);
}

TEST_F(MainWindow, LogGoesToFileAndWindowAndRotates) {
  // Each log line goes to Logs\telquara.log with CRLF and to the log window's memo.
  WriteLog(Program(), "first line");
  fs::path log = folder_ / "Logs" / "telquara.log";
  EXPECT_EQ(ReadFile(log), "first line\r\n");
  EXPECT_EQ(Forms().LogForm->Memo1->Lines().back(), "first line");
  Settings().restrictLogSize = true;
  int limit = Settings().logSize;
  // A file of exactly logSize KiB, with the size limit on, makes the next write rotate. The old
  // file gets one name starting with "telquara_", and the new one starts with the start-up header
  // before the line.
  std::ofstream(log, std::ios::binary) << std::string(limit * 1024, 'x');
  WriteLog(Program(), "after rotation");
  std::string fresh = ReadFile(log);
  EXPECT_EQ(fresh.rfind("----------- Tweak Manager started at ", 0), 0u);
  EXPECT_TRUE(sys::EndsText("\r\nafter rotation\r\n", fresh));
  int rotated = 0;
  for (const auto& entry : fs::directory_iterator(folder_ / "Logs"))
    rotated += entry.path().filename().string().rfind("telquara_", 0) == 0;
  EXPECT_EQ(rotated, 1);
}

TEST_F(MainWindow, RestartActionsAskAndGoThroughTheLauncher) {
  sys::RecordingLauncher launcher;
  sys::LauncherScope launching(launcher);
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  Settings().confirmShutdown = true;
  // The cancelled question leaves no call; the confirmed one logs off with EWX_SHUTDOWN.
  dialogs.ExpectMessage("Shutdown Computer ?", IDCANCEL).ExpectMessage("Shutdown Computer ?", IDOK);
  Main().ShutdownComputer2->Click();
  EXPECT_TRUE(launcher.calls.empty());
  Main().ShutdownComputer2->Click();
  dialogs.ExpectMessage("Reload Explorer", IDOK).ExpectMessage("Restart Windows", IDOK);
  Main().ToolButton2->Click();
  // The Reload Explorer question gives the EWX_FORCE call. ExitWindowsAction with code 2 still
  // asks, but with osCode XP it adds no call, which is why only two calls are expected.
  ExitWindowsAction(Program(), 2, "Restart Windows");  // nothing on the NT family
  EXPECT_TRUE(dialogs.Satisfied());
  ASSERT_EQ(launcher.calls.size(), 2u);
  EXPECT_EQ(launcher.calls[0].flags, static_cast<unsigned>(EWX_SHUTDOWN));
  EXPECT_EQ(launcher.calls[1].flags, static_cast<unsigned>(EWX_FORCE));
}

}  // namespace
