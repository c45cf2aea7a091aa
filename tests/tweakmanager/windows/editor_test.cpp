// The plug-in editor and the parameter editor over real windows and real plug-in files: new and
// existing plug-ins, the save checks, what the file holds afterwards, and deleting a parameter.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/date_dots.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_editor.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/editobjectform.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

using namespace tweakmanager;

namespace {

// A complete plug-in with CRLF line ends, two parameters and an Execute section; the tests compare
// saved files byte for byte with it, so an unchanged save must reproduce every byte. Its support
// list ends in "2003", which no item of the editor's system list shows. First has an XP variant of
// its root key. Second's type "slider" is not a kind the parameter editor names, and Second has an
// offset (Left=20) but no ValType.
constexpr const char* kPlugin =
    "[main]\r\nversion=2.1\r\nauthor=Someone\r\ndate=05.03.2004\r\nsupport=95,98,ME,NT,2000,XP,2003\r\n"
    "flags=danger,beta\r\nLanguages=english,russian\r\nobjects=First,Second\r\n"
    "[english]\r\nname=Menu speed\r\ninfo=Faster menus\r\nrestrictions=None\r\nFirst_title=First one\r\n"
    "[english_subjects]\r\n0=Explorer\\Menus\r\n1=Speed\r\n"
    "[First]\r\nType=checkbox\r\nRootKey=HKEY_CURRENT_USER\r\nKeyPath=\\Control Panel\\Desktop\r\n"
    "ValName=MenuShowDelay\r\nValType=REG_BINARY\r\nValtrue=16\r\nValfalse=0\r\ndefault=1\r\nBinsize=2\r\n"
    "rootkeyXP=HKEY_LOCAL_MACHINE\r\n"
    "[Second]\r\nType=slider\r\nValType=REG_DWORD\r\nLeft=20\r\n"
    "[Execute]\r\nrefresh=1\r\n";

// A file that cannot be read gives the empty string, so a deleted or missing file compares equal
// to "".
std::string Read(const std::string& path) { return sys::ReadFileBytes(path).value_or(""); }

class EditorTest : public ::testing::Test {
 protected:
  // Every test starts from a fresh temporary folder, and the forms are made only after the program
  // state is set. The dialog scope comes last, so any modal form or message box after set-up goes
  // to the scripted dialogs.
  void SetUp() override {
    // The executable path decides the work folders, so the plug-ins folder, and with it every file
    // WritePlugin writes, lies under the temporary folder.
    Program().SetFolders(CreateWorkFolders(folder_.Path() + "\\telquara.exe"));
    Program().settingsFile = std::make_unique<sys::IniFile>(folder_.Path() + "\\telquara.ini");
    Program().osCode = "XP";
    Settings().confirmSupport = Settings().confirmDanger = false;
    CreateForms(Program());
    scope_ = std::make_unique<ui::DialogsScope>(dialogs_);
  }
  void TearDown() override {
    // The scope is dropped before the check, so dialogs are no longer intercepted. Satisfied fails
    // when an expected modal form or message never came, and the failures are printed with it.
    scope_.reset();
    EXPECT_TRUE(dialogs_.Satisfied()) << testing::PrintToString(dialogs_.Failures());
  }
  std::string Plugins() const { return Program().Folders().pluginsFolder; }
  std::string WritePlugin(const std::string& name, const std::string& text) {
    return folder_.Write("Plugins\\" + name, text);
  }
  // Opens the plug-in in the main window, as selecting it in the tree does.
  void OpenInMainWindow(const std::string& path) {
    // Reloads the tree first so that a file the test just wrote is in it, then searches every
    // level depth first. Paths are compared without regard to case, and the last match wins. The
    // std::function lets the lambda call itself. An ASSERT here only ends this helper, so the
    // calling test carries on after a failure.
    ReloadPluginsTree(Program());
    TreeNode* found = nullptr;
    std::function<void(const PluginTree::Nodes&)> find = [&](const PluginTree::Nodes& nodes) {
      for (const auto& node : nodes) {
        if (sys::SameText(node->data.path, path)) found = node.get();
        find(node->children);
      }
    };
    find(TreeModel(Program()).Roots());
    ASSERT_NE(found, nullptr);
    // Selecting the node's tree path is what loads the plug-in into the main window's pane; the
    // next assertion checks that it did.
    SelectTreePath(Program(), GetTreePath(TreeModel(Program()), found));
    ASSERT_NE(Forms().mainform->Pane().CurrentPlugin(), nullptr);
  }
  static TEditForm& Editor() { return *Forms().EditForm; }

  testing_support::TempFolder folder_;
  ui::ScriptedDialogs dialogs_;
  std::unique_ptr<ui::DialogsScope> scope_;
};

TEST_F(EditorTest, NewPluginIsSavedWithOneLineFieldsAndAppearsInTheTree) {
  std::string path = Plugins() + "\\temp.plg";
  // The lambda runs while the editor is shown modally, and its return value closes it. By then the
  // file already exists with an empty PluginType; a missing key would read back as "absent".
  dialogs_.ExpectModal("EditForm", [&](ui::Form&) {
    TEditForm& e = Editor();
    EXPECT_EQ(sys::IniFile(path).ReadString("main", "PluginType", "absent"), "");
    EXPECT_EQ(e.Edit2->Text(), "1.0");
    EXPECT_EQ(e.ListBox2->Items(), std::vector<std::string>{"english"});
    EXPECT_EQ(e.StringGrid1->RowCount(), 1);
    EXPECT_EQ(e.StringGrid1->FixedCols(), 0);
    // The name and the description get line breaks and ini syntax. The checks below show each CRLF
    // saved as two spaces, so neither text can start a section or a key.
    e.Edit1->SetText("New tweak\r\n[main]");
    e.Memo1->SetText("Line one\r\nobjects=Evil");
    e.AddTheme("System\\Speed");
    e.StringGrid1->SetCell(0, 0, "explorer");
    // Row 0 becomes the Execute key "explorer" with value "1". The second, empty row must not be
    // written as a line that starts with "=".
    e.StringGrid1->SetCell(1, 0, "1");
    e.StringGrid1->SetRowCount(2);  // an empty row
    e.DateTimePicker1->SetDate(
        std::chrono::year_month_day{std::chrono::year(2024), std::chrono::month(2), std::chrono::day(9)});
    // A real button click, so saving and closing go through the form's own handler; GetModalResult
    // then returns the result the click set.
    SendMessageW(e.BitBtn4->Handle(), BM_CLICK, 0, 0);
    return e.GetModalResult();
  });
  // The menu item opens the editor modally and returns only after the lambda above has run.
  Program().forms.mainform->newplugin->Click();
  ASSERT_TRUE(sys::FileExists(path));  // saved: closing asked nothing and deleted nothing
  sys::IniReader ini(path);
  EXPECT_EQ(ini.ReadString("english", "name", ""), "New tweak  [main]");
  EXPECT_EQ(ini.ReadString("english", "info", ""), "Line one  objects=Evil");
  EXPECT_EQ(ini.ReadString("main", "objects", "x"), "");
  EXPECT_EQ(ini.ReadString("main", "date", ""), "09.02.2024");
  // A new plug-in supports all eight systems of the editor's list, written in list order.
  EXPECT_EQ(ini.ReadString("main", "support", ""), "95,98,ME,NT,2000,XP,2003Server,LH");
  EXPECT_EQ(ini.ReadSection("Execute"), std::vector<std::string>{"explorer"});
  // The sections come out in this order, with english_subjects before english.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"main", "english_subjects", "english", "Execute"}));
  EXPECT_EQ(Read(path).find("\r\n="), std::string::npos);

  // The plug-in is listed with its theme and date once the tree is read again.
  ReloadPluginsTree(Program());
  // A node's path is the theme path followed by the plug-in's saved name, the two spaces included.
  TreeNode* node = TreeModel(Program()).FindPath("System\\Speed\\New tweak  [main]");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->data.date, "09.02.2024");
}

TEST_F(EditorTest, NewPluginLeavesAnExistingTempFileAloneWhenCancelled) {
  // An unrelated temp.plg is already there, and it must keep its text after the cancel is
  // confirmed.
  std::string path = WritePlugin("temp.plg", "[Other]\r\nkeep=1\r\n");
  dialogs_.ExpectModal("EditForm", [&](ui::Form&) {
    EXPECT_EQ(Editor().Edit1->Text(), "");  // reset fields
    return ui::ModalResult::Cancel;
  });
  // Cancelling asks this question; IDYES confirms the cancel.
  dialogs_.ExpectMessage("отменить создание нового плагина", IDYES);
  Program().forms.mainform->newplugin->Click();
  EXPECT_EQ(Read(path), "[Other]\r\nkeep=1\r\n");

  // One the editor made goes when cancelled; "No" keeps the editor open.
  EXPECT_TRUE(sys::DeleteFile(path));
  // A second, unrelated plug-in that the editor switches to.
  std::string other = WritePlugin("other.plg", kPlugin);
  dialogs_.ExpectModal("EditForm", [&](ui::Form& form) {
    // CloseQuery asks the cancel question as well. The first scripted answer, No, makes it refuse
    // to close.
    EXPECT_FALSE(form.CloseQuery());
    // Another file chosen in the lists is not the new plug-in's: cancelling leaves it.
    EXPECT_TRUE(Editor().FileListBox1->SetFileName(other));
    Editor().FileListBox1Change();
    return ui::ModalResult::Cancel;
  });
  // Answers are used in order: No for CloseQuery, then Yes for the Cancel result.
  dialogs_.ExpectMessage("отменить создание нового плагина", IDNO);
  dialogs_.ExpectMessage("отменить создание нового плагина", IDYES);
  Editor().NewPlugin();
  // With no earlier temp.plg, the file the editor created is removed, while the file it switched
  // to stays byte-identical.
  EXPECT_FALSE(sys::FileExists(path));
  EXPECT_EQ(Read(other), kPlugin);
}

TEST_F(EditorTest, ProfyModeTakesTheEditorCommandsAndGivesThemBack) {
  Tmainform& m = *Forms().mainform;
  // ProfClick follows the Prof item's checked state. Unchecked, it takes away the editor commands
  // and their shortcut keys.
  m.Prof->SetChecked(false);
  ProfClick(Program());
  EXPECT_FALSE(m.newplugin->Enabled());
  EXPECT_EQ(m.newplugin->ShortCutText(), "");
  EXPECT_EQ(m.Editplugin->ShortCutText(), "");
  m.Prof->SetChecked(true);
  ProfClick(Program());
  EXPECT_TRUE(m.newplugin->Enabled());
  EXPECT_EQ(m.newplugin->ShortCutText(), "F7");
  EXPECT_EQ(m.Editplugin->ShortCutText(), "F4");
  EXPECT_FALSE(m.newplugin->Visible());  // reached by its key only
}

TEST_F(EditorTest, SaveChecksStopInOrderAndKeepWhatWasWritten) {
  // A file like the one the editor creates for a new plug-in, with an empty PluginType.
  std::string path = WritePlugin("temp.plg", "[main]\r\nPluginType=\r\n");
  dialogs_.ExpectModal("EditForm", [&](ui::Form&) {
    TEditForm& e = Editor();
    // With an empty version the first check stops the save before anything is written.
    e.Edit2->SetText("");
    EXPECT_FALSE(e.SavePluginFromEditor());
    EXPECT_FALSE(sys::IniFile(path).ValueExists("main", "version"));
    e.Edit2->SetText("3.0");
    // With all systems cleared, the version, the default author and a date are saved before the
    // systems check stops, and no support key is written.
    for (int i = 0; i < e.CheckListBox2->Count(); ++i) e.CheckListBox2->SetChecked(i, false);
    EXPECT_FALSE(e.SavePluginFromEditor());
    sys::IniFile ini(path);
    EXPECT_EQ(ini.ReadString("main", "version", ""), "3.0");
    EXPECT_EQ(ini.ReadString("main", "author", ""), kDefaultAuthor);
    EXPECT_FALSE(ini.ReadString("main", "date", "").empty());
    EXPECT_FALSE(ini.ValueExists("main", "support"));
    // Item 5 is XP, so only "XP" is written; the theme check then stops the save.
    e.CheckListBox2->SetChecked(5, true);
    EXPECT_FALSE(e.SavePluginFromEditor());
    EXPECT_EQ(ini.ReadString("main", "support", ""), "XP");
    e.AddTheme("System");
    // With a theme added, the empty name is the last check that fails.
    EXPECT_FALSE(e.SavePluginFromEditor());
    e.Edit1->SetText("Named");
    // Enter in the description box saves.
    e.Memo1->SetFocus();
    // Posted rather than sent, so the key goes through the message loop; ProcessMessages delivers
    // it before the file is read again.
    PostMessageW(e.Memo1->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    ui::App().ProcessMessages();
    EXPECT_EQ(ini.ReadString("english", "name", ""), "Named");
    return e.GetModalResult();
  });
  // These are queued before the editor opens, one for each failing check in the order the checks
  // run: version, systems, theme, name. Each is answered OK.
  dialogs_.ExpectMessage("Не введена версия программы!", IDOK);
  dialogs_.ExpectMessage("Не выделенно ни одной поддерживаемой сиситемы!", IDOK);
  dialogs_.ExpectMessage("Нет ни одной темы!", IDOK);
  dialogs_.ExpectMessage("Не введено название плагина!", IDOK);
  Editor().NewPlugin();
  EXPECT_TRUE(sys::FileExists(path));
}

TEST_F(EditorTest, EditingAnUnchangedPluginLeavesTheFileAsItWas) {
  std::string path = WritePlugin("menus.plg", kPlugin);
  Settings().expertMode = true;  // the edit command is PROFY mode's
  OpenInMainWindow(path);
  EXPECT_TRUE(Program().forms.mainform->Editplugin->Enabled());
  dialogs_.ExpectModal("EditForm", [&](ui::Form&) {
    TEditForm& e = Editor();
    // Edit6 shows the full path of the open file.
    EXPECT_EQ(e.Edit6->Text(), path);
    EXPECT_EQ(e.ListBox1->Items(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(e.BitBtn1->Enabled());
    EXPECT_EQ(e.Edit1->Text(), "Menu speed");
    // The date is read as day.month.year, so 05.03.2004 becomes 5 March 2004.
    EXPECT_EQ(e.DateTimePicker1->Date(),
              (std::chrono::year_month_day{std::chrono::year(2004), std::chrono::month(3), std::chrono::day(5)}));
    EXPECT_FALSE(e.CheckListBox2->Checked(6));  // "2003" is not the word "2003Server"
    EXPECT_FALSE(e.CheckListBox2->Checked(7));
    EXPECT_TRUE(e.CheckListBox1->Checked(0));
    EXPECT_EQ(e.ListBox3->Items(), (std::vector<std::string>{"Explorer\\Menus", "Speed"}));
    // On an existing plug-in the key column is fixed and only values can be edited. A new
    // plug-in's grid has no fixed column.
    EXPECT_EQ(e.StringGrid1->FixedCols(), 1);
    EXPECT_EQ(e.StringGrid1->Cell(0, 0), "refresh");
    EXPECT_FALSE(e.StringGrid1->EditCell(0, 0));  // the keys stay
    EXPECT_TRUE(e.StringGrid1->EditCell(1, 0));
    e.StringGrid1->EndEdit();
    // The cell edit is ended before saving. The file must then come out byte for byte as kPlugin.
    EXPECT_TRUE(e.SavePluginFromEditor());
    return e.GetModalResult();
  });
  Program().forms.mainform->Editplugin->Click();
  EXPECT_EQ(Read(path), kPlugin);
  ASSERT_NE(Forms().mainform->Pane().CurrentPlugin(), nullptr);  // the plug-in window was rebuilt

  // Removing a theme (never the first) leaves no stale key; a changed system rewrites the list.
  dialogs_.ExpectModal("EditForm", [&](ui::Form&) {
    TEditForm& e = Editor();
    // Index 0 is the first theme and is not removed, so the count stays 2; index 1 is removed
    // next.
    e.ListBox3->SetItemIndex(0);
    e.Button3Click();
    EXPECT_EQ(e.ListBox3->Count(), 2);
    e.ListBox3->SetItemIndex(1);
    e.Button3Click();
    EXPECT_EQ(e.ListBox3->Items(), std::vector<std::string>{"Explorer\\Menus"});
    // Unchecking item 0 ("95") makes the save rewrite the support list from the boxes.
    e.CheckListBox2->SetChecked(0, false);
    EXPECT_TRUE(e.SavePluginFromEditor());
    return e.GetModalResult();
  });
  Editor().EditPlugin();
  sys::IniReader ini(path);
  // Only key "0" remains; a leftover "1" would keep the removed theme.
  EXPECT_EQ(ini.ReadSection("english_subjects"), std::vector<std::string>{"0"});
  // The code 2003, which no item of the list shows, stays.
  EXPECT_EQ(ini.ReadString("main", "support", ""), "98,ME,NT,2000,XP,2003");
  EXPECT_EQ(ini.ReadString("main", "flags", ""), "danger,beta");
}

TEST_F(EditorTest, ThemeChooserAddsTheSelectedNodesPath) {
  WritePlugin("menus.plg", kPlugin);
  ReloadPluginsTree(Program());
  // The chooser's tree comes from the reloaded plug-in tree. The loop walks items from the first
  // one, and the children of each, looking for "Menus", the second part of kPlugin's theme
  // "Explorer\Menus".
  dialogs_.ExpectModal("SubjForm", [&](ui::Form& form) {
    TSubjForm& chooser = static_cast<TSubjForm&>(form);
    ui::TreeView& tree = *chooser.TreeView1;
    ui::TreeItem menus = nullptr;
    for (ui::TreeItem root = tree.First(); root; root = tree.Next(root))
      for (ui::TreeItem child = tree.FirstChild(root); child; child = tree.Next(child))
        if (tree.ItemText(child) == "Menus") menus = child;
    EXPECT_NE(menus, nullptr);
    tree.SetSelected(menus);
    // BitBtn2 accepts the chooser, which the editor's Button1 opens. The selected node's path,
    // with its parent's text, is added as a theme.
    SendMessageW(chooser.BitBtn2->Handle(), BM_CLICK, 0, 0);
    return chooser.GetModalResult();
  });
  SendMessageW(Editor().Button1->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Editor().ListBox3->Items(), std::vector<std::string>{"Explorer\\Menus"});
}

TEST_F(EditorTest, BadFilesGetAClearMessageAndLoseNothing) {
  // One file has no [main] section and the other has a date not written as day.month.year; both
  // must still load.
  std::string noMain = WritePlugin("nomain.plg", "[english]\r\nname=Orphan\r\n");
  std::string badDate = WritePlugin("baddate.plg",
                                    "[main]\r\nversion=1\r\ndate=2004-03-05\r\nsupport=XP\r\nobjects=A\r\n"
                                    "[english]\r\nname=Late fields\r\ninfo=Still read\r\n");
  TEditForm& e = Editor();
  e.DirectoryListBox1->SetDirectory(Plugins());
  // The message quotes the missing section, yet the name is still filled in.
  dialogs_.ExpectMessage("[main]", IDOK);
  ASSERT_TRUE(e.FileListBox1->SetFileName(noMain));
  e.FileListBox1Change();
  EXPECT_EQ(e.Edit1->Text(), "Orphan");
  // The message quotes the date as written.
  dialogs_.ExpectMessage("2004-03-05", IDOK);
  ASSERT_TRUE(e.FileListBox1->SetFileName(badDate));
  e.FileListBox1Change();
  EXPECT_EQ(e.Memo1->Text(), "Still read");  // loading went on past the date
  e.AddTheme("System");
  // Saving when the date could not be read writes the date text back unchanged.
  EXPECT_TRUE(e.SavePluginFromEditor());
  EXPECT_EQ(sys::IniReader(badDate).ReadString("main", "date", ""), "2004-03-05");

  // A read-only file is reported and stays as it was.
  std::string locked = WritePlugin("locked.plg", kPlugin);
  SetFileAttributesW(sys::Widen(locked).c_str(), FILE_ATTRIBUTE_READONLY);
  e.DirectoryListBox1->SetDirectory(Plugins());
  ASSERT_TRUE(e.FileListBox1->SetFileName(locked));
  e.FileListBox1Change();
  e.Edit2->SetText("9.9");
  // A save to the read-only file fails with a message that names the file, and its bytes stay as
  // they were.
  dialogs_.ExpectMessage("locked.plg", IDOK);
  EXPECT_FALSE(e.SavePluginFromEditor());
  SetFileAttributesW(sys::Widen(locked).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read(locked), kPlugin);
}

TEST_F(EditorTest, ParameterEditorShowsAParameterAndDeletesOne) {
  std::string path = WritePlugin("menus.plg", kPlugin);
  TEditForm& e = Editor();
  // The editor must show the plug-ins folder before a file in it can be chosen; FileListBox1Change
  // then loads the chosen file.
  e.DirectoryListBox1->SetDirectory(Plugins());
  ASSERT_TRUE(e.FileListBox1->SetFileName(path));
  e.FileListBox1Change();
  // BitBtn1Click below opens the parameter editor on the first parameter.
  dialogs_.ExpectModal("EditObjectForm", [&](ui::Form& form) {
    TEditObjectForm& p = static_cast<TEditObjectForm&>(form);
    EXPECT_EQ(p.ListBox3->ItemIndex(), 0);
    EXPECT_EQ(p.Edit9->Text(), "First");
    EXPECT_EQ(p.Edit11->Text(), "First one");
    EXPECT_EQ(p.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(p.ParametrType->Caption(), "REG_BINARY");
    EXPECT_EQ(p.Edit10->Text(), "16");  // a binary on-value as its decimal text
    EXPECT_TRUE(p.CheckBox2->Checked());
    EXPECT_TRUE(p.RadioButton3->Checked());
    // Taken from Binsize=2.
    EXPECT_EQ(p.SpinEdit5->Value(), 2);
    EXPECT_EQ(p.ComboBox7->Caption(), "HKEY_CURRENT_USER");
    EXPECT_TRUE(p.CheckBox4->Checked());  // no "Left"
    // Without Left, the offset shows 8 and cannot be changed.
    EXPECT_EQ(p.SpinEdit1->Value(), 8);
    EXPECT_FALSE(p.SpinEdit1->Enabled());

    // The root key's variants.
    dialogs_.ExpectModal("os_Form", [&](ui::Form& variants) {
      Tos_Form& v = static_cast<Tos_Form&>(variants);
      EXPECT_EQ(v.razdel->Caption(), "HKEY_CURRENT_USER");
      EXPECT_TRUE(v.SystemBoxes[5]->Checked());
      EXPECT_EQ(v.RootLists[5]->Caption(), "HKEY_LOCAL_MACHINE");
      EXPECT_FALSE(v.SystemBoxes[0]->Checked());
      return ui::ModalResult::Cancel;
    });
    // The variants button is looked up by name. Without it the handle is null, no form opens, and
    // the expected modal is still unmet at TearDown.
    SendMessageW(p.FindComponent("BitBtn8") ? static_cast<ui::Control*>(p.FindComponent("BitBtn8"))->Handle() : nullptr,
                 BM_CLICK, 0, 0);

    // An unknown kind shows as a check box.
    p.ListBox3->SetItemIndex(1);
    p.ListBox3Click();
    EXPECT_EQ(p.ComboBox1->ItemIndex(), 0);
    EXPECT_FALSE(p.CheckBox4->Checked());
    EXPECT_EQ(p.SpinEdit1->Value(), 20);

    // Yes confirms, and the selected parameter, Second, is deleted.
    dialogs_.ExpectMessage("Do you really want to delete this element?", IDYES);
    p.BitBtn7Click();
    EXPECT_EQ(p.ListBox3->Items(), std::vector<std::string>{"First"});
    return ui::ModalResult::Cancel;
  });
  e.BitBtn1Click();
  // The deletion is already in the file after Cancel: the section is gone, the objects list is
  // shorter, and the plug-in editor's list follows.
  EXPECT_EQ(e.ListBox1->Items(), std::vector<std::string>{"First"});
  sys::IniReader ini(path);
  EXPECT_FALSE(ini.SectionExists("Second"));
  EXPECT_EQ(ini.ReadString("main", "objects", ""), "First");
  // The plug-in still loads with its remaining parameter.
  OpenInMainWindow(path);
  EXPECT_EQ(Forms().mainform->Pane().CurrentPlugin()->Objects(), std::vector<std::string>{"First"});
}

TEST_F(EditorTest, ParameterEditorShowsEveryKindsGroup) {
  // One parameter of each kind. C and D share the list kind, spelled with different letter case,
  // and have different value types.
  std::string path = WritePlugin("kinds.plg",
                                 "[main]\r\nversion=1\r\nobjects=E,S,C,D,B,L\r\n"
                                 "[E]\r\nType=edit\r\nLeft=30\r\n"
                                 "[S]\r\nType=spinedit\r\n"
                                 "[C]\r\nType=combobox\r\nValType=REG_SZ\r\ndefault=2\r\nLeft=12\r\n"
                                 "[D]\r\nType=ComboBox\r\nValType=REG_DWORD\r\ndefault=3\r\n"
                                 "[B]\r\nType=button\r\nLeft=40\r\n"
                                 "[L]\r\nType=label\r\n");
  TEditForm& e = Editor();
  e.DirectoryListBox1->SetDirectory(Plugins());
  ASSERT_TRUE(e.FileListBox1->SetFileName(path));
  e.FileListBox1Change();
  dialogs_.ExpectModal("EditObjectForm", [&](ui::Form& form) -> ui::ModalResult {
    TEditObjectForm& p = static_cast<TEditObjectForm&>(form);
    const struct {
      int kind;
      int offset;  // 0: no "Left", the box checked and the offset 8
      const char* valueType;
    } cases[] = {{1, 30, "REG_SZ"},   {2, 0, "REG_DWORD"}, {3, 12, "REG_SZ"},
                 {3, 0, "REG_DWORD"}, {4, 40, ""},         {5, 0, ""}};
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
      const auto& c = cases[row];
      SCOPED_TRACE(row);
      p.ListBox3->SetItemIndex(row);
      p.ListBox3Click();
      EXPECT_EQ(p.ComboBox1->ItemIndex(), c.kind);
      // Only the group of the shown kind is visible.
      for (int kind = 0; kind < TEditObjectForm::kKinds; ++kind)
        EXPECT_EQ(p.KindGroups[kind]->Visible(), kind == c.kind);
      EXPECT_EQ(p.ParametrType->Caption(), c.valueType);
      EXPECT_EQ(p.Panel1->Visible(), c.kind < 4);  // no registry place for a button or label
      // Each kind has its own offset box and offset spin edit.
      const TEditObjectForm::OffsetControls& pair = p.KindOffsets[c.kind];
      EXPECT_EQ(pair.box->Checked(), c.offset == 0);
      EXPECT_EQ(pair.offset->Value(), c.offset == 0 ? 8 : c.offset);
      EXPECT_EQ(pair.offset->Enabled(), c.offset != 0);
    }
    // The list kind's default value: a text box for REG_SZ, a number box for REG_DWORD.
    p.ListBox3->SetItemIndex(2);
    p.ListBox3Click();
    EXPECT_TRUE(p.ComboDefaultText->Visible());
    EXPECT_FALSE(p.ComboDefaultNumber->Visible());
    EXPECT_EQ(p.ComboDefaultText->Text(), "2");
    p.ListBox3->SetItemIndex(3);
    p.ListBox3Click();
    EXPECT_FALSE(p.ComboDefaultText->Visible());
    EXPECT_TRUE(p.ComboDefaultNumber->Visible());
    EXPECT_EQ(p.ComboDefaultNumber->Value(), 3);
    // Each kind's box governs its own offset.
    p.ListBox3->SetItemIndex(0);
    p.ListBox3Click();
    const TEditObjectForm::OffsetControls& edit = p.KindOffsets[1];
    // SpinEdit1 is the check-box kind's offset, set to 20 here. Clicking the edit kind's box
    // resets only that kind's offset to 8 and disables it.
    p.SpinEdit1->SetValue(20);
    SendMessageW(edit.box->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(edit.box->Checked());
    EXPECT_EQ(edit.offset->Value(), 8);
    EXPECT_FALSE(edit.offset->Enabled());
    EXPECT_EQ(p.SpinEdit1->Value(), 20);
    return ui::ModalResult::Cancel;
  });
  e.BitBtn1Click();
}

TEST(EditorFields, SystemsAreCheckedByTheirTextAndACodeNoItemShowsStays) {
  const struct {
    const char* support;
    std::vector<int> checked;  // items of the list: 95, 98, ME, NT, 2000, XP, 2003Server, LH
  } cases[] = {
      {"95,98,ME,NT,2000,XP,2003", {0, 1, 2, 3, 4, 5}},
      {"XP,2003Server", {5, 6}},
      {"xp,2003SERVER", {5, 6}},  // any case
      {"Win95", {0}},             // any value that contains 95
      {"", {}},
  };
  // Each support text is parsed as a [main] section and loaded into cleared fields. The indices of
  // the checked systems must match the expected list.
  for (const auto& c : cases) {
    sys::IniReader ini;
    ini.Parse(std::string("[main]\nsupport=") + c.support + "\n");
    PluginEditorFields fields = ClearedEditorFields("english", {});
    LoadPluginFields(ini, "english", std::chrono::year_month_day{}, fields);
    std::vector<int> checked;
    for (int i = 0; i < static_cast<int>(kEditorSystemCount); ++i)
      if (fields.systems[i]) checked.push_back(i);
    EXPECT_EQ(checked, c.checked) << c.support;
  }
}

// Mutated plug-in files load without a fault: truncated, with bytes changed, with lines doubled.
TEST(EditorFields, MutatedFilesLoad) {
  std::string base = kPlugin;
  // A fixed seed, so all 300 rounds are the same on every run.
  unsigned seed = 12345;
  // The comma expression stores the new seed, then yields its bits 16 to 30, a value from 0 to
  // 32767.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 300; ++round) {
    // Keeps a prefix of 0 to size characters, so the empty text is included.
    std::string text = base.substr(0, next() % (base.size() + 1));
    // Makes up to 7 replacements and skips them on empty text, where next() % text.size() would
    // divide by zero.
    for (int i = 0, n = static_cast<int>(next() % 8); i < n && !text.empty(); ++i)
      text[next() % text.size()] = "[]=,\r\n\0;x\xff"[next() % 11];
    // Rounds 0, 7, 14 and so on double the text, which repeats its sections and keys.
    if (round % 7 == 0) text += text;
    sys::IniReader ini;
    ini.Parse(text);
    PluginEditorFields fields = ClearedEditorFields("english", {});
    // Only the load itself must not throw; no field is checked.
    EXPECT_NO_THROW(LoadPluginFields(ini, "english", std::chrono::year_month_day{}, fields));
  }
}

}  // namespace
