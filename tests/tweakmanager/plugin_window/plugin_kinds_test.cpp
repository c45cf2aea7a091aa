// The ini, dll and wizard plug-ins on a real main window: the folder macros; ini plug-ins over real INI
// files (the values shown, Apply writing them back, the undo copy and its restore, the exports and the
// first-run snapshot); dll plug-ins loading real libraries and starting programs through a recording
// launcher.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/ini_plugin.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/plugin_window/dll_plugin.h"
#include "tweakmanager/plugin_window/plugin_pane.h"
#include "tweakmanager/program.h"
#include "tweakmanager/undo/exports.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/undo_commands.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/spinedit.h"

using namespace tweakmanager;

namespace {

// Each row is resolved with "P" as the plug-ins folder. The bare names win.ini, system.ini,
// boot.ini and oeminfo.ini map to the Windows, boot and system folders. "WIN.INI" stays as written
// because the names match only in their exact case. "{WINDIR}" is left alone for the same reason.
// Every occurrence of a macro is replaced, so "{plugins}\\a;{plugins}\\b" becomes "P\\a;P\\b". A
// name that is neither a known name nor a macro passes through unchanged.
TEST(PluginPathsTest, WellKnownNamesAndMacrosResolve) {
  // Only four of the folder entries are set; every entry the rows do not use stays empty.
  SystemFolderList folders;
  folders[kBootFolder] = "C:\\";
  folders[kWindowsFolder] = "C:\\windows";
  folders[kSystemFolder] = "C:\\windows\\system32";
  folders[kProgramFilesFolder] = "C:\\Program Files";
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"win.ini", "C:\\windows\\win.ini"},
      {"system.ini", "C:\\windows\\system.ini"},
      {"WIN.INI", "WIN.INI"},  // the names compare with regard to case
      {"boot.ini", "C:\\boot.ini"},
      {"oeminfo.ini", "C:\\windows\\system32\\oeminfo.ini"},
      {"{windir}\\my.ini", "C:\\windows\\my.ini"},
      {"{plugins}\\a;{plugins}\\b", "P\\a;P\\b"},
      {"{program files}\\x\\{sysdir}", "C:\\Program Files\\x\\C:\\windows\\system32"},
      {"{WINDIR}\\x", "{WINDIR}\\x"},
      {"plain.ini", "plain.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePluginPath(c.name, folders, "P"), c.path) << c.name;
  // A folder named by the macro itself is put in once, not again and again.
  folders[kWindowsFolder] = "C:\\{windir}";
  // Trace: each "{windir}" in the input becomes "C:\\{windir}", and the inserted text is not
  // scanned again, giving "C:\\{windir}\\C:\\{windir}.ini".
  EXPECT_EQ(ResolvePluginPath("{windir}\\{windir}.ini", folders, "P"), "C:\\{windir}\\C:\\{windir}.ini");
}

// The folders read from the system are compared with what Win32 and the shell report for the same
// folders.
TEST(PluginPathsTest, TheSystemFoldersAreRead) {
  sys::Registry registry;
  SystemFolderList folders = ReadSystemFolders(registry);
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_EQ(folders[kWindowsFolder], sys::Narrow(windows));
  EXPECT_FALSE(folders[kSystemFolder].empty());
  // After reading, the registry object is expected to be rooted at HKEY_CURRENT_USER.
  EXPECT_EQ(registry.Root(), HKEY_CURRENT_USER);
  // ReadShellFolders adds the shell folders to the list already read; the check at the end shows
  // it leaves the Windows folder as it was.
  ReadShellFolders(folders);
  wchar_t appData[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
  // Entry 11 is expected to hold the CSIDL_APPDATA path.
  EXPECT_EQ(folders[11], sys::Narrow(appData));
  EXPECT_EQ(folders[kWindowsFolder], sys::Narrow(windows));
}

// %TARGET% is replaced by WritePlugin with the INI path each test uses. "flag" compares case-blind
// (CaseSensitivity=0), "num" compares as integers, and "text" has an XP-only key name. "scaled"
// divides by 2.5 when written, "mode" maps the items to ValCase values, and "gone" has no
// ValFalse. "shown" is a label and "bad" is an unknown type.
constexpr const char* kPlugin =
    "[main]\nversion=1\nPluginType=ini\nIniFileName=%TARGET%\nobjects=flag,num,text,spin,scaled,mode,gone,shown,"
    "bad\n"
    "[english]\nname=Ini test\nflag_title=Flag\nnum_title=Number flag\ntext_title=Text\nspin_title=Spin\n"
    "scaled_title=Scaled\nmode_title=Mode\nmode_Items=zero,one,two\ngone_title=Gone\nshown_title=Shown\n"
    "[flag]\nType=checkbox\nSection=opts\nValName=Flag\nValTrue=Yes\nValFalse=No\nCaseSensitivity=0\n"
    "[num]\nType=checkbox\nSection=opts\nValName=Num\nValType=integer\nValTrue=1\nValFalse=0\n"
    "[text]\nType=edit\nSection=opts\nValName=Text\nValNameXP=TextXP\ndefault=none\n"
    "[spin]\nType=spinedit\nSection=opts\nValName=Spin\nValType=integer\nmaxvalue=1000\n"
    "[scaled]\nType=spinedit\nSection=opts\nValName=Scaled\nScale=2.5\nmaxvalue=1000\n"
    "[mode]\nType=combobox\nSection=opts\nValName=Mode\nValType=integer\nValCase=0,1,2\ndefault=0\n"
    "[gone]\nType=checkbox\nSection=opts\nValName=Gone\nValTrue=1\n"
    "[shown]\nType=label\nSection=opts\nValName=Text\n"
    "[bad]\nType=slider\n";

// The program and its main window are made once per suite. Each test gets its own temporary folder
// holding Plugins and Undo\\Telquara, default settings and a fresh undo index and history.
class IniPluginTest : public ::testing::Test {
 protected:
  // form_ points into program_ and is cleared together with it at suite teardown.
  static void SetUpTestSuite() {
    program_ = std::make_unique<TweakManager>();
    ProgramScope scope(*program_);
    program_->LoadLanguage("english");
    form_ = &*program_->forms.mainform;
  }
  static void TearDownTestSuite() {
    ProgramScope scope(*program_);
    program_.reset();
    form_ = nullptr;
  }
  // The program folder is given with a trailing backslash. osCode "XP" is what makes the
  // XP-suffixed keys such as ValNameXP apply. Settings are reset to their defaults before logging
  // is turned off. The undo history is installed over the new index, the undo folder and the main
  // window's PopupMenu2.
  IniPluginTest() {
    WorkFolders folders;
    folders.programFolder = folder_.Path() + "\\";
    folders.pluginsFolder = folder_.MakeFolder("Plugins");
    folders.undoFolder = folder_.MakeFolder("Undo\\Telquara");
    Program().SetFolders(folders);
    Program().osCode = "XP";
    Settings() = TweakSettings{};
    Settings().logEnabled = false;
    Program().undoIndex = std::make_unique<sys::IniFile>(folders.undoFolder + "\\telquara_undo.ini");
    InstallUndoHistory(Program(), *Program().undoIndex, folders.undoFolder, *form_->PopupMenu2);
    // Only the path is fixed here; each test writes the target file itself, or leaves it absent.
    target_ = folder_.Path() + "\\target.ini";
  }
  // The selection is cleared first, so the window drops this test's controls before its folder
  // goes. The read-only flag is cleared so the temporary folder can remove the target.
  ~IniPluginTest() override {
    form_->Pane().PluginsTreeChange(nullptr);
    Program().history.reset();
    Program().undoIndex.reset();
    SetFileAttributesW(sys::Widen(target_).c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  // Every call writes the same Plugins\\ini.plg, replacing the previous plug-in, and returns the
  // path written.
  std::string WritePlugin(const std::string& text, const std::string& iniName) {
    return folder_.Write("Plugins\\ini.plg", sys::ReplaceAll(text, "%TARGET%", iniName));
  }
  // The node is a member, so the pointer handed to PluginsTreeChange stays valid after Select
  // returns.
  void Select(const std::string& path, const std::string& kind = "ini") {
    node_.text = "Ini test";
    node_.imageIndex = kSupportedImage;
    node_.data.path = path;
    node_.data.kind = kind;
    form_->Pane().PluginsTreeChange(&node_);
  }
  template <class T>
  T* Control(const std::string& name) {
    return form_->plugin_window->Find<T>(name);
  }
  std::string Value(const std::string& key) { return sys::IniFile(target_).ReadString("opts", key, "<none>"); }

  static inline Tmainform* form_ = nullptr;
  static inline std::unique_ptr<TweakManager> program_;
  // Held as a member, so the constructor, the test body and the destructor all run within a
  // ProgramScope on program_.
  ProgramScope scope_{*program_};
  testing_support::TempFolder folder_;
  std::string target_;
  TreeNode node_;
};

// "YES" matches ValTrue "Yes" case-blind, "01" equals integer 1, and TextXP is read because osCode
// is XP. Scaled 4 shows as 4 × 2.5 = 10, and Mode 2 is ValCase's third entry, item 2. ObjectNames
// holds seven names: neither the label nor the unknown slider is in it.
TEST_F(IniPluginTest, ValuesAreShownAndAppliedBack) {
  folder_.Write("target.ini", "[opts]\nFlag=YES\nNum=01\nTextXP=hello\nSpin=12\nScaled=4\nMode=2\nGone=1\n");
  Select(WritePlugin(kPlugin, target_));
  ASSERT_NE(form_->Pane().CurrentPlugin(), nullptr);
  EXPECT_TRUE(Control<ui::CheckBox>("flag")->Checked());  // case-blind string comparison
  EXPECT_TRUE(Control<ui::CheckBox>("num")->Checked());   // 01 and 1 are the same integer
  EXPECT_EQ(Control<ui::Edit>("text")->Text(), "hello");  // the per-system key
  EXPECT_EQ(Control<ui::SpinEdit>("spin")->Value(), 12);
  EXPECT_EQ(Control<ui::SpinEdit>("scaled")->Value(), 10);  // 4 x 2.5
  EXPECT_EQ(Control<ui::ComboBox>("mode")->ItemIndex(), 2);
  EXPECT_TRUE(Control<ui::CheckBox>("gone")->Checked());
  EXPECT_EQ(form_->Pane().ObjectNames(),
            (std::vector<std::string>{"flag", "num", "text", "spin", "scaled", "mode", "gone"}));
  EXPECT_TRUE(form_->ApplyButton->Enabled());

  Control<ui::CheckBox>("flag")->SetChecked(false);
  Control<ui::CheckBox>("gone")->SetChecked(false);
  Control<ui::Edit>("text")->SetText("world");
  Control<ui::SpinEdit>("spin")->SetValue(30);
  Control<ui::ComboBox>("mode")->SetItemIndex(1);
  // The target is made read-only before Apply. The checks below show Apply still writes the values
  // and then leaves the read-only flag set.
  SetFileAttributesW(sys::Widen(target_).c_str(), FILE_ATTRIBUTE_READONLY);
  form_->Pane().ApplyClick();
  EXPECT_EQ(Value("Flag"), "No");
  // "num" stays checked, so ValTrue "1" is written back in place of the original "01".
  EXPECT_EQ(Value("Num"), "1");
  EXPECT_EQ(Value("TextXP"), "world");
  EXPECT_EQ(Value("Spin"), "30");
  EXPECT_EQ(Value("Scaled"), "4");  // 10 / 2.5
  EXPECT_EQ(Value("Mode"), "1");
  EXPECT_EQ(Value("Gone"), "<none>");  // no ValFalse: the key goes
  EXPECT_EQ(GetFileAttributesW(sys::Widen(target_).c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// With no target file, each control shows its plug-in default: "none" for the edit, unchecked for
// the box with no default.
TEST_F(IniPluginTest, AMissingTargetShowsTheDefaultsAndAMissingPluginIsTold) {
  Select(WritePlugin(kPlugin, folder_.Path() + "\\absent.ini"));
  ASSERT_NE(Control<ui::Edit>("text"), nullptr);
  EXPECT_EQ(Control<ui::Edit>("text")->Text(), "none");
  EXPECT_FALSE(Control<ui::CheckBox>("flag")->Checked());

  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Sorry! File don't find!", IDOK);
  ui::DialogsScope scope(dialogs);
  // Selecting a plug-in file that does not exist shows the message and leaves no current plug-in.
  Select(folder_.Path() + "\\Plugins\\vanished.plg");
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_EQ(form_->Pane().CurrentPlugin(), nullptr);  // Apply has nothing of the plug-in shown before to write
}

// The target is read-only before selection. After the record-mode Apply, the index holds record
// "0" of type Ini, pointing at the copy 0.ini in the undo folder. ToolButton14Click undoes that
// record. It restores "before", deletes the copy and empties the history, and the read-only flag
// survives. Reselecting reads "before" from the file itself.
TEST_F(IniPluginTest, RecordModeKeepsACopyThatUndoRestores) {
  folder_.Write("target.ini", "[opts]\nTextXP=before\n");
  SetFileAttributesW(sys::Widen(target_).c_str(), FILE_ATTRIBUTE_READONLY);
  Select(WritePlugin(kPlugin, target_));
  Settings().recordMode = true;
  Control<ui::Edit>("text")->SetText("after");
  form_->Pane().ApplyClick();
  ASSERT_EQ(Value("TextXP"), "after");
  std::string undoFile = Program().Folders().undoFolder + "\\0.ini";
  EXPECT_EQ(Program().undoIndex->ReadString("0", "Type", ""), "Ini");
  EXPECT_EQ(Program().undoIndex->ReadString("0", "UndoFile", ""), undoFile);
  ASSERT_TRUE(sys::FileExists(undoFile));

  ToolButton14Click(Program());
  EXPECT_EQ(Value("TextXP"), "before");
  EXPECT_FALSE(sys::FileExists(undoFile));
  EXPECT_TRUE(Program().history->Sections().empty());
  EXPECT_TRUE(GetFileAttributesW(sys::Widen(target_).c_str()) & FILE_ATTRIBUTE_READONLY);
  Select(node_.data.path);
  ASSERT_NE(Control<ui::Edit>("text"), nullptr);
  EXPECT_EQ(Control<ui::Edit>("text")->Text(), "before");
}

// Record mode with an absent target: nothing can be copied, so no record is added and the index
// gains no main/count.
TEST_F(IniPluginTest, NoRecordWithoutATargetToCopy) {
  Select(WritePlugin(kPlugin, folder_.Path() + "\\absent.ini"));
  Settings().recordMode = true;
  form_->Pane().ApplyClick();
  EXPECT_TRUE(Program().history->Sections().empty());
  EXPECT_EQ(Program().undoIndex->ReadString("main", "count", "none"), "none");
  (void)sys::DeleteFile(folder_.Path() + "\\absent.ini");
}

// A copy's name is the export file's name without its extension, then " - ", then the target's
// file name, in the export's folder. For example, export.reg with target.ini gives "export -
// target.ini".
TEST_F(IniPluginTest, CopiesAreNamedAfterTheFileNamePartOnly) {
  folder_.Write("target.ini", "[opts]\nTextXP=kept\n");
  sys::IniReader ini(WritePlugin(kPlugin, target_));
  PluginFile plugin(ini, "english", "XP");
  std::string copy = IniCopyPath(folder_.Path() + "\\export.reg", plugin);
  EXPECT_EQ(copy, folder_.Path() + "\\export - target.ini");

  TreeOptions options;
  options.pluginsFolder = Program().Folders().pluginsFolder;
  options.languageName = "english";
  options.osCode = "XP";
  // The tree is built from the lower-cased plug-in file name alone. Exporting it to saved.reg is
  // expected to place "saved - target.ini" beside it, holding the target's values.
  PluginTree tree = tweakmanager::BuildTreeOfFiles({sys::LowerCase(plugin.FileName())}, options, {});
  std::string exported = folder_.Path() + "\\saved.reg";
  ASSERT_TRUE(ExportTreeToReg(exported, tree, false, ProgramExportSource(Program())));
  EXPECT_EQ(sys::IniFile(folder_.Path() + "\\saved - target.ini").ReadString("opts", "TextXP", ""), "kept");
}

TEST_F(IniPluginTest, TheFirstRunSnapshotListsCopiesAndRestoresThem) {
  // The undo folder holds a comma: the list entry is split at its last one.
  WorkFolders folders = Program().Folders();
  // Swapped for this test only; the history installed by the constructor still uses the index in
  // the first undo folder.
  folders.undoFolder = folder_.MakeFolder("Undo, first");
  Program().SetFolders(folders);
  folder_.Write("target.ini", "[opts]\nTextXP=first\n");
  WritePlugin(kPlugin, target_);
  std::string snapshot = folders.undoFolder + "\\first_undo.reg";
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("The system state successfully recorded!", IDOK);
  ui::DialogsScope scope(dialogs);
  ASSERT_TRUE(WriteFirstUndo(Program(), snapshot));
  std::string copy = folders.undoFolder + "\\first_undo - target.ini";
  // The list entry is the copy path, a comma and the target path; the copy's own folder name
  // contains a comma.
  EXPECT_EQ(Program().undoIndex->ReadString("First_undo_list", "0", ""), copy + "," + target_);
  EXPECT_TRUE(sys::FileExists(copy));
  EXPECT_TRUE(dialogs.Satisfied());
}

// A copy that cannot be made, and a backup that cannot be put back, are told instead of success.
TEST_F(IniPluginTest, FirstRunCopiesThatFailAreTold) {
  folder_.Write("target.ini", "[opts]\nTextXP=first\n");
  WritePlugin(kPlugin, target_);
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  dialogs.ExpectMessage("could not be recorded", IDOK);
  EXPECT_FALSE(WriteFirstUndo(Program(), folder_.Path() + "\\missing\\first_undo.reg"));

  std::string snapshot = folder_.Write("first_undo.reg", "REGEDIT4\r\n");
  ASSERT_TRUE(Program().undoIndex->WriteString("main", "First_Undo", snapshot));
  std::string vanished = folder_.Path() + "\\vanished - target.ini";
  ASSERT_TRUE(Program().undoIndex->WriteString("First_undo_list", "0", vanished + "," + target_));
  sys::RecordingLauncher launcher;
  // Programs started during the restore go to the recording launcher.
  sys::LauncherScope launching(launcher);
  dialogs.ExpectMessage("Do you really want to restore condition", IDYES);
  dialogs.ExpectMessage("The INI file could not be restored", IDOK);
  dialogs.ExpectMessage("Restored succesfully!!!", IDNO);
  EXPECT_TRUE(RestoreFirstRun(Program()));
  EXPECT_EQ(Value("TextXP"), "first");
  // The first failure, if any, is streamed only when the expectation fails.
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "pending" : dialogs.Failures()[0]);
}

// The tests append file names directly to this result, so it ends in a path separator.
std::string TestsFolder() { return sys::ExtractFilePath(sys::ModuleFileName()); }

using DllPluginTest = IniPluginTest;

// Three button objects: Probe runs a test library, Tool uses the {plugins} macro and Other is a
// plain path. The buttons are spaced 48 pixels apart, scaled to the window. Tool's hint shows its
// resolved path, and the window's hint is the plug-in's info text. A dll plug-in leaves Apply
// disabled.
TEST_F(DllPluginTest, ButtonsCallStartPlaginOrStartTheirPrograms) {
  std::string probe = TestsFolder() + "startplagin_probe.dll";
  std::string path =
      folder_.Write("Plugins\\dll.plg",
                    "[main]\nversion=1\nPluginType=dll\nobjects=Probe,Tool,Other\nwriteundo=1\n"
                    "[english]\nname=Dll test\ninfo=About it\nProbe_title=Probe\nTool_title=Tool\nOther_title=Other\n"
                    "[Probe]\nRun=" +
                        probe + "\n[Tool]\nRun={plugins}\\tool.exe\n[Other]\nRun=C:\\other.cmd\n");
  Select(path, "dll");
  auto* probeButton = Control<ui::Button>("Probe");
  auto* tool = Control<ui::Button>("Tool");
  auto* other = Control<ui::Button>("Other");
  ASSERT_TRUE(probeButton && tool && other);
  int step = form_->plugin_window->ScaleValue(48);
  EXPECT_EQ(tool->Top() - probeButton->Top(), step);
  EXPECT_EQ(other->Top() - tool->Top(), step);
  EXPECT_EQ(tool->Hint(), Program().Folders().pluginsFolder + "\\tool.exe");
  EXPECT_EQ(form_->plugin_window->Hint(), "About it");
  EXPECT_FALSE(form_->ApplyButton->Enabled());

  // The variable is removed first, so finding "1" afterwards shows the probe library's StartPlagin
  // ran inside this process.
  SetEnvironmentVariableW(L"ZARNIK_STARTPLAGIN", nullptr);
  probeButton->Click();
  wchar_t value[16] = {};
  GetEnvironmentVariableW(L"ZARNIK_STARTPLAGIN", value, 16);
  EXPECT_STREQ(value, L"1");

  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  Settings().recordMode = false;
  // With record mode off, the program gets only the language name as its parameter.
  tool->Click();
  Settings().recordMode = true;
  // With record mode on, the quoted path of a new registry undo file follows the language name.
  // Record "0" of type "registry" is added, and the history holds only that one, because the first
  // click added none.
  other->Click();
  ASSERT_EQ(launcher.calls.size(), 2u);
  EXPECT_EQ(launcher.calls[0].kind, "shell");
  EXPECT_EQ(launcher.calls[0].file, tool->Hint());
  EXPECT_EQ(launcher.calls[0].parameters, "english");
  std::string undoFile = Program().Folders().undoFolder + "\\0.reg";
  EXPECT_EQ(launcher.calls[1].parameters, "english \"" + undoFile + "\"");
  EXPECT_EQ(Program().undoIndex->ReadString("0", "Type", ""), "registry");
  EXPECT_EQ(Program().undoIndex->ReadString("0", "UndoFile", ""), undoFile);
  EXPECT_EQ(Program().history->Sections(), std::vector<std::string>{"0"});
}

// An MZ file that is no library, a library without StartPlagin and a missing file are each told by
// their own message, in this order, while the test keeps running.
TEST_F(DllPluginTest, LibrariesThatFailAreToldWithoutACrash) {
  std::string broken = folder_.Write("broken.dll", "MZ this is no library");
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("could not be loaded", IDOK);
  dialogs.ExpectMessage("has no StartPlagin entry", IDOK);
  dialogs.ExpectMessage("could not be loaded", IDOK);
  ui::DialogsScope scope(dialogs);
  form_->Pane().RunDllButton(broken);
  form_->Pane().RunDllButton(TestsFolder() + "main.dll");
  form_->Pane().RunDllButton(folder_.Path() + "\\absent.dll");
  EXPECT_TRUE(dialogs.Satisfied());
  // Called directly, without the pane, the missing entry comes back as kNoEntry rather than as a
  // message.
  EXPECT_EQ(CallStartPlagin(TestsFolder() + "main.dll"), DllRunResult::kNoEntry);
}

// sysinfo.dll, found next to the test executable, is expected to export StartPlagin.
TEST_F(DllPluginTest, TheShippedLibraryHasItsEntry) {
  HMODULE module = LoadLibraryW(sys::Widen(TestsFolder() + "sysinfo.dll").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "StartPlagin"), nullptr);
  FreeLibrary(module);
}

// A Type=button object in an ini plug-in runs its Run line: one "start" launch per click. The file
// passed is the whole expanded command line, " /y" included. The loop clicks every button in the
// window, and exactly one launch results.
TEST_F(DllPluginTest, ButtonObjectsOfOtherKindsStartTheirCommandLine) {
  std::string path =
      folder_.Write("Plugins\\run.plg", "[main]\nversion=1\nPluginType=ini\nIniFileName=" + target_ +
                                            "\nobjects=Go\n"
                                            "[english]\nGo_title=Go\n[Go]\nType=button\nRun={plugins}\\x.exe /y\n");
  Select(path);
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  for (ui::Control* control : form_->plugin_window->Controls())
    if (auto* button = dynamic_cast<ui::Button*>(control)) button->Click();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "start");
  EXPECT_EQ(launcher.calls[0].file, Program().Folders().pluginsFolder + "\\x.exe /y");
}

// A wizard plug-in becomes the current plug-in with no controls and Apply disabled.
TEST_F(DllPluginTest, AWizardIsOnlyOpened) {
  std::string path = folder_.Write("Plugins\\w.plg", "[main]\nversion=1\nPluginType=wizard\nobjects=a\n");
  Select(path, "wizard");
  ASSERT_NE(form_->Pane().CurrentPlugin(), nullptr);
  EXPECT_EQ(form_->Pane().CurrentPlugin()->FileName(), path);
  EXPECT_TRUE(form_->plugin_window->Controls().empty());
  EXPECT_FALSE(form_->ApplyButton->Enabled());
}

// The backup is made in the undo folder under the picture's own file name, so logo.bmp backs up to
// undo\\logo.bmp. With no undo folder the backup fails: the replacement is chosen but not copied,
// clearing is refused, and each refusal is told. With the real folder, change copies the chosen
// file over the picture and restore puts the backup back. Clear deletes the picture and leaves the
// backup.
TEST_F(IniPluginTest, PictureCommandsChangeOrClearOnlyAfterABackup) {
  std::string picture = folder_.Write("logo.bmp", "original");
  std::string other = folder_.Write("other.bmp", "replacement");
  std::string path =
      folder_.Write("Plugins\\pic.plg", "[main]\nversion=1\nPluginType=ini\nIniFileName=" + target_ +
                                            "\nobjects=Logo\n[Logo]\nType=image\nPath=" + picture + "\n");
  Select(path);
  auto* image = Control<ui::Image>("Logo");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetPopupMenu(), form_->ImageMenu);
  // Computed before the folders are swapped, so this is the backup's path in the real undo folder.
  std::string backup = Program().Folders().undoFolder + "\\logo.bmp";

  // No undo folder: the backup fails, so the picture stays.
  WorkFolders folders = Program().Folders();
  WorkFolders missing = folders;
  missing.undoFolder = folder_.Path() + "\\no such folder";
  Program().SetFolders(missing);
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile("Bitmaps", other);
  dialogs.ExpectMessage("could not be backed up", IDOK);
  dialogs.ExpectMessage("could not be backed up", IDOK);
  {
    ui::DialogsScope scope(dialogs);
    form_->Pane().ChangePicture(*image);
    form_->Pane().ClearPicture(*image);
  }
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_EQ(sys::ReadFileBytes(picture).value_or(""), "original");

  // The `more` scope stays active until the end of the test, covering every call below.
  Program().SetFolders(folders);
  ui::ScriptedDialogs more;
  more.ExpectOpenFile("Bitmaps", other);
  ui::DialogsScope scope(more);
  form_->Pane().ChangePicture(*image);
  EXPECT_EQ(sys::ReadFileBytes(picture).value_or(""), "replacement");
  EXPECT_EQ(sys::ReadFileBytes(backup).value_or(""), "original");
  form_->Pane().RestorePicture(*image);
  EXPECT_EQ(sys::ReadFileBytes(picture).value_or(""), "original");
  form_->Pane().ClearPicture(*image);
  EXPECT_FALSE(sys::FileExists(picture));
  EXPECT_EQ(sys::ReadFileBytes(backup).value_or(""), "original");
  EXPECT_TRUE(more.Satisfied());
}

// win.ini's [Desktop] lives in the registry on the NT family: Apply writes there, and undo puts it back.
TEST_F(IniPluginTest, UndoRestoresKeysTheSystemKeepsInTheRegistry) {
  Program().LoadFolderList();
  auto menuDelay = [] {
    wchar_t value[64] = {};
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"MenuShowDelay", RRF_RT_REG_SZ, nullptr, value, &size);
    return sys::Narrow(value);
  };
  std::string before = menuDelay();
  ASSERT_FALSE(before.empty());
  std::string path = folder_.Write("Plugins\\desktop.plg",
                                   "[main]\nversion=1\nPluginType=ini\nIniFileName=win.ini\nobjects=delay\n"
                                   "[delay]\nType=spinedit\nSection=Desktop\nValName=MenuShowDelay\nmaxvalue=4000\n");
  Select(path);
  ASSERT_NE(Control<ui::SpinEdit>("delay"), nullptr);
  EXPECT_EQ(sys::IntToStr(Control<ui::SpinEdit>("delay")->Value()), before);
  Settings().recordMode = true;
  Control<ui::SpinEdit>("delay")->SetValue(before == "123" ? 124 : 123);
  form_->Pane().ApplyClick();
  EXPECT_NE(menuDelay(), before);
  ToolButton14Click(Program());
  EXPECT_EQ(menuDelay(), before);
  std::wstring value = sys::Widen(before);
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"MenuShowDelay", REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// A bare name resolves to the Windows folder, a full path stays as given, and an empty name stays
// empty. A plug-in without IniFileName still shows its defaults. Apply then only tells that no
// file is named: no record is added and win.ini's bytes are unchanged.
TEST_F(IniPluginTest, ANameWithoutFolderIsTheWindowsFoldersAndNoNameWritesNothing) {
  Program().LoadFolderList();
  EXPECT_EQ(IniTargetPath("zarnik_test.ini", Program().Places()),
            Program().systemFolders[kWindowsFolder] + "\\zarnik_test.ini");
  EXPECT_EQ(IniTargetPath("C:\\x\\y.ini", Program().Places()), "C:\\x\\y.ini");
  EXPECT_EQ(IniTargetPath("", Program().Places()), "");

  std::string winIni = sys::ReadFileBytes(Program().systemFolders[kWindowsFolder] + "\\win.ini").value_or("");
  Select(folder_.Write("Plugins\\none.plg",
                       "[main]\nversion=1\nPluginType=ini\nobjects=text\n"
                       "[text]\nType=edit\nSection=windows\nValName=Zarnik\ndefault=x\n"));
  ASSERT_NE(Control<ui::Edit>("text"), nullptr);
  EXPECT_EQ(Control<ui::Edit>("text")->Text(), "x");
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("names no INI file", IDOK);
  ui::DialogsScope scope(dialogs);
  Settings().recordMode = true;
  form_->Pane().ApplyClick();
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_TRUE(Program().history->Sections().empty());
  EXPECT_EQ(sys::ReadFileBytes(Program().systemFolders[kWindowsFolder] + "\\win.ini").value_or(""), winIni);
}

// The copy into a missing undo folder, or the record into an index in a missing folder, fails.
TEST_F(IniPluginTest, ARecordThatCannotBeWrittenKeepsTheChangeFromBeingMade) {
  const std::string undoFolder = Program().Folders().undoFolder;
  // Declared outside the loop so it still exists while the history installed over it is in use.
  sys::IniFile missingIndex(folder_.Path() + "\\no such folder\\telquara_undo.ini");
  struct Case {
    sys::IniFile* index;
    std::string undoFolder;
    const char* message;
  } cases[] = {{Program().undoIndex.get(), folder_.Path() + "\\no such folder", "could not be written"},
               {&missingIndex, undoFolder, "so the change was not applied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    folder_.Write("target.ini", "[opts]\nTextXP=kept\n");
    Select(WritePlugin(kPlugin, target_));
    InstallUndoHistory(Program(), *c.index, c.undoFolder, *form_->PopupMenu2);
    Settings().recordMode = true;
    Control<ui::Edit>("text")->SetText("changed");
    ui::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(c.message, IDOK);
    ui::DialogsScope scope(dialogs);
    form_->Pane().ApplyClick();
    EXPECT_TRUE(dialogs.Satisfied());
    EXPECT_EQ(Value("TextXP"), "kept");
    EXPECT_TRUE(Program().history->Sections().empty());
    EXPECT_FALSE(sys::FileExists(undoFolder + "\\0.ini")) << "no copy without its record";
  }
  // The last history was installed over missingIndex, a local, so it is reset here while that
  // index still exists.
  Program().history.reset();
}

}  // namespace
