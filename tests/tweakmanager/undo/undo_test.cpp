// Undo records over a real index file, real undo files and the real registry; registry undo files are
// imported by Wine's regedit where the import is the point, by a recording launcher elsewhere.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "model/registry_test_fixture.h"
#include "sys/files.h"
#include "support/recording_launcher.h"
#include "sys/launcher.h"
#include "tweakmanager/undo/exports.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/undo/plugin_snapshot.h"
#include "tweakmanager/model/registry_apply.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/undo_commands.h"
#include "tweakmanager/undo/undo_history.h"
#include "ui/menu.h"
#include "support/scripted_dialogs.h"

using namespace tweakmanager;

namespace {

// A plug-in that changes a DWORD, a string, adds a value, creates a key and deletes a subtree.
constexpr const char* kPlugin =
    "[main]\nversion=1\nobjects=c,e,a,n,d\n"
    "[english]\nname=Round trip\nc_title=Flag\n"
    "[c]\nType=checkbox\nKeyPath=%BASE%\nValName=Flag\nValType=REG_DWORD\nValTrue=1\nValFalse=0\n"
    "[e]\nType=edit\nKeyPath=%BASE%\nValName=Text\n"
    "[a]\nType=edit\nKeyPath=%BASE%\nValName=Added\n"
    "[n]\nType=edit\nKeyPath=%BASE%\\New\nValName=Fresh\n"
    "[d]\nType=checkbox\nKeyPath=%BASE%\\Sub\nValName=x\nDelete_key=1\n";

// A file that cannot be read yields "", so a missing file compares as empty.
std::string FileText(const std::string& path) { return sys::ReadFileBytes(path).value_or(""); }

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one past each hit, so overlapping hits count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class UndoTest : public testing_support::RegistryObjectFixture {
 protected:
  // Members start in declaration order. The comma operator makes the undo folder exist before the
  // index file is named inside it, and the menu exists before the UndoMenu that fills it, which
  // exists before the history that reports through it.
  UndoTest()
      : undoFolder_(folder_.Path() + "\\Undo\\Telquara"),
        index_(((void)sys::ForceDirectories(undoFolder_), undoFolder_ + "\\telquara_undo.ini")),
        menu_(nullptr, "PopupMenu2"),
        user_(menu_, Program()),
        history_(index_, undoFolder_, user_, Program().Places(), Program().osCode) {
    // The callbacks record the last enable state and count restores, so tests can check what the
    // history reported.
    user_.onEnable = [this](bool enabled) { enabled_ = enabled; };
    user_.onRestored = [this] { ++restored_; };
  }

  // Fills the base key with one value of every kind a restore must bring back. REG_MULTI_SZ needs
  // its double terminator, which sizeof includes. Most values sit under Sub, which plug-in object
  // d deletes, so its whole contents must be recorded.
  void PrepareRegistry() {
    SetDword("", "Flag", 1);
    SetString("", "Text", "orig");
    SetDword("Sub", "x", 5);
    SetBinary("Sub", "Bin", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const wchar_t expand[] = L"%windir%\\x";
    SetValue("Sub", "Exp", REG_EXPAND_SZ, expand, sizeof expand);
    const wchar_t multi[] = L"one\0two\0";
    SetValue("Sub", "Multi", REG_MULTI_SZ, multi, sizeof multi);
    SetString("Sub\\Deep", "", "default");
  }

  // Turns c to false (Flag 1 to 0), changes Text, adds Added, creates key New with Fresh and
  // deletes Sub with everything in it.
  void ApplyAll() {
    tweakmanager::RegistryContext context = Context();
    ApplyCheckBox(context, "c", false);
    ApplyEdit(context, "e", "changed");
    ApplyEdit(context, "a", "new value");
    ApplyEdit(context, "n", "fresh");
    ApplyCheckBox(context, "d", true);
  }

  // Records with a fixed time string, which reappears in the menu caption. It returns the newest
  // section name, or "" if recording left no sections.
  std::string Record() {
    EXPECT_TRUE(history_.RecordRegistry(*plugin_, false, "2006.12.3-9.5.7"));
    return history_.Sections().empty() ? "" : history_.Sections().front();
  }

  // An undo file is named after its index section, 0 giving 0.reg.
  std::string UndoFile(const std::string& n) const { return undoFolder_ + "\\" + n + ".reg"; }

  std::string undoFolder_;
  sys::IniFile index_;
  ui::PopupMenu menu_;
  UndoMenu user_;
  UndoHistory history_;
  bool enabled_ = false;
  int restored_ = 0;
};

TEST_F(UndoTest, RecordApplyUndoRestoresTheRegistryThroughRegedit) {
  PrepareRegistry();
  Load(kPlugin);
  std::string n = Record();
  ASSERT_EQ(n, "0");
  EXPECT_EQ(index_.ReadString("main", "count", ""), "1");
  // A registry record holds exactly these keys, in this order.
  EXPECT_EQ(index_.ReadSection("0"),
            (std::vector<std::string>{"Type", "Name", "TimeAndDate", "UndoFile", "PluginFile"}));
  EXPECT_EQ(index_.ReadString("0", "UndoFile", ""), UndoFile("0"));
  ASSERT_EQ(menu_.Items().Items().size(), 1u);
  // The menu caption is type, plug-in name and time joined by " - "; the hint holds the section
  // name.
  EXPECT_EQ(menu_.Items().Items()[0]->Caption(), "Registry - Round trip - 2006.12.3-9.5.7");
  EXPECT_EQ(menu_.Items().Items()[0]->Hint(), "0");
  EXPECT_TRUE(enabled_);

  ApplyAll();
  ASSERT_FALSE(KeyExists("Sub"));
  ASSERT_TRUE(KeyExists("New"));
  ASSERT_EQ(GetDword("", "Flag"), 0u);

  // Clicking imports the undo file through the real regedit.
  menu_.Items().Items()[0]->Click();  // the history item, through the real regedit

  EXPECT_EQ(GetDword("", "Flag"), 1u);
  EXPECT_EQ(GetString("", "Text"), "orig");
  EXPECT_FALSE(Get("", "Added"));
  EXPECT_FALSE(KeyExists("New"));
  EXPECT_EQ(GetDword("Sub", "x"), 5u);
  auto bin = Get("Sub", "Bin");
  ASSERT_TRUE(bin);
  EXPECT_EQ(bin->type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(bin->data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  auto exp = Get("Sub", "Exp");
  ASSERT_TRUE(exp);
  EXPECT_EQ(exp->type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(GetString("Sub", "Exp"), "%windir%\\x");
  auto multi = Get("Sub", "Multi");
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->type, static_cast<DWORD>(REG_MULTI_SZ));
  EXPECT_EQ(GetString("Sub\\Deep", ""), "default");

  // After a successful undo the file and its section are gone and the menu is disabled, but count
  // stays at 1, so numbers are not reused.
  EXPECT_FALSE(sys::FileExists(UndoFile("0")));
  EXPECT_FALSE(index_.SectionExists("0"));
  EXPECT_EQ(index_.ReadString("main", "count", ""), "1");  // never decremented
  EXPECT_TRUE(history_.Sections().empty());
  EXPECT_FALSE(enabled_);
  EXPECT_EQ(restored_, 1);
  // Items that remain in the menu are hidden, not removed.
  for (ui::MenuItem* item : menu_.Items().Items()) EXPECT_FALSE(item->Visible());
}

TEST_F(UndoTest, EditorThatCannotStartKeepsRecordAndFile) {
  Load(kPlugin);
  std::string n = Record();
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope dialogsScope(dialogs);

  // A launcher that fails makes UndoLast show the message and return false, keeping the file, the
  // section and the menu entry, so the undo can be tried again.
  launcher.succeed = false;
  dialogs.ExpectMessage("could not be started", IDOK);
  EXPECT_FALSE(history_.UndoLast());
  EXPECT_TRUE(sys::FileExists(UndoFile(n)));
  EXPECT_TRUE(index_.SectionExists(n));
  EXPECT_EQ(history_.Sections().size(), 1u);
  EXPECT_EQ(restored_, 0);

  launcher.succeed = true;
  EXPECT_TRUE(history_.UndoLast());
  // After the retry the launcher has seen two calls; the second waits for regedit, runs silently
  // with /s on the quoted file path and stays hidden.
  ASSERT_EQ(launcher.calls.size(), 2u);
  EXPECT_EQ(launcher.calls[1].kind, "wait");
  EXPECT_EQ(launcher.calls[1].file, "regedit /s \"" + UndoFile(n) + "\"");
  EXPECT_EQ(launcher.calls[1].showCommand, SW_HIDE);
  EXPECT_FALSE(sys::FileExists(UndoFile(n)));
  EXPECT_FALSE(index_.SectionExists(n));
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
}

TEST_F(UndoTest, NumberingLimitStaleFilesAndClear) {
  Load(kPlugin);
  // A stale 0.reg from earlier is replaced, not appended to: the new file has one header and
  // nothing of the old content.
  folder_.Write("Undo\\Telquara\\0.reg", "REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Stale]\r\n");
  Record();
  std::string first = FileText(UndoFile("0"));
  EXPECT_EQ(Occurrences(first, "REGEDIT4"), 1u);
  EXPECT_EQ(first.find("Stale"), std::string::npos);

  Record();
  Record();
  // Sections are listed newest first.
  EXPECT_EQ(history_.Sections(), (std::vector<std::string>{"2", "1", "0"}));
  // With the limit switched off nothing is removed; switched on, the oldest records go, with their
  // files, until two remain.
  history_.Limit(false, 2);
  EXPECT_EQ(history_.Sections().size(), 3u);
  history_.Limit(true, 2);  // the oldest goes, with its file
  EXPECT_EQ(history_.Sections(), (std::vector<std::string>{"2", "1"}));
  EXPECT_FALSE(sys::FileExists(UndoFile("0")));
  EXPECT_FALSE(index_.SectionExists("0"));
  ASSERT_EQ(menu_.Items().Items().size(), 2u);
  EXPECT_EQ(menu_.Items().Items()[0]->Hint(), "2");

  // First-run entries in the index must survive clearing, and a read-only undo file must still be
  // removed.
  EXPECT_TRUE(index_.WriteString("main", "First_Undo", undoFolder_ + "\\first_undo.reg"));
  EXPECT_TRUE(index_.WriteString("First_undo_list", "0", "a,b"));
  SetFileAttributesW(sys::Widen(UndoFile("1")).c_str(), FILE_ATTRIBUTE_READONLY);
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope dialogsScope(dialogs);
  // The first Clear is answered No and changes nothing; the second is answered Yes.
  dialogs.ExpectMessage("Do you really want to clear undo history?", IDNO);
  dialogs.ExpectMessage("Do you really want to clear undo history?", IDYES);
  history_.Clear();
  EXPECT_EQ(history_.Sections().size(), 2u);
  history_.Clear();
  EXPECT_TRUE(history_.Sections().empty());
  EXPECT_TRUE(menu_.Items().Items().empty());
  EXPECT_FALSE(enabled_);
  EXPECT_FALSE(sys::FileExists(UndoFile("1")));
  EXPECT_FALSE(sys::FileExists(UndoFile("2")));
  // Clearing removes count, so the next record is numbered 0 again.
  EXPECT_FALSE(index_.ValueExists("main", "count"));
  EXPECT_EQ(index_.ReadString("main", "First_Undo", ""), undoFolder_ + "\\first_undo.reg");
  EXPECT_EQ(index_.ReadString("First_undo_list", "0", ""), "a,b");
  EXPECT_TRUE(dialogs.Satisfied());

  EXPECT_EQ(Record(), "0");  // numbering starts again
}

TEST_F(UndoTest, LoadKeepsRecordsWithFilesNewestFirst) {
  std::string f0 = folder_.Write("Undo\\Telquara\\0.reg", "REGEDIT4\r\n");
  std::string f2 = folder_.Write("Undo\\Telquara\\2.reg", "REGEDIT4\r\n");
  // Record 1 names a file that does not exist, and record 2 is of type Ini.
  folder_.Write("Undo\\Telquara\\telquara_undo.ini",
                "[main]\r\ncount=3\r\n[0]\r\nType=Registry\r\nName=A\r\nTimeAndDate=t0\r\nUndoFile=" + f0 +
                    "\r\n[1]\r\nType=Registry\r\nName=B\r\nUndoFile=" + undoFolder_ +
                    "\\1.reg\r\n[2]\r\nType=Ini\r\nName=C\r\nTimeAndDate=t2\r\nUndoFile=" + f2 +
                    "\r\n[First_undo_list]\r\n0=x,y\r\n");
  history_.Load();
  // Load drops record 1, whose file is gone, keeps the others newest first and leaves the
  // First_undo_list section in place.
  EXPECT_EQ(history_.Sections(), (std::vector<std::string>{"2", "0"}));
  EXPECT_FALSE(index_.SectionExists("1"));
  EXPECT_TRUE(index_.SectionExists("First_undo_list"));
  ASSERT_EQ(menu_.Items().Items().size(), 2u);
  EXPECT_EQ(menu_.Items().Items()[0]->Caption(), "Ini - C - t2");
  EXPECT_EQ(menu_.Items().Items()[1]->Caption(), "Registry - A - t0");
  EXPECT_TRUE(enabled_);

  // A record whose file vanished since: no import, its [Execute] runs, the record goes.
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  // The record gets a plug-in with an [Execute] section, then its file is deleted; undoing then
  // runs Run through a shell launch, with no import, and removes the record.
  std::string plugin = folder_.Write("p.plg", "[main]\r\nversion=1\r\n[Execute]\r\nRun=notepad.exe\r\n");
  EXPECT_TRUE(index_.WriteString("0", "PluginFile", plugin));
  EXPECT_TRUE(sys::DeleteFile(f0));
  EXPECT_TRUE(history_.UndoSection("0"));
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "shell");
  EXPECT_EQ(launcher.calls[0].file, "notepad.exe");
  EXPECT_EQ(history_.Sections(), (std::vector<std::string>{"2"}));
}

TEST_F(UndoTest, ExportingTwiceAppendsWithoutASecondHeader) {
  PrepareRegistry();
  std::string second = folder_.Write("b.plg", sys::ReplaceAll("[main]\nversion=1\nobjects=o\n[english]\nname=B\n"
                                                              "[o]\nType=edit\nKeyPath=%BASE%\nValName=Text\n",
                                                              "%BASE%", base_));
  Load(kPlugin);
  TreeOptions options;
  options.languageName = "english";
  options.osCode = "XP";
  // Both plug-ins read Text under the same base key, so the export holds its value twice.
  PluginTree tree = BuildTreeOfFiles({plugin_->FileName(), second}, options, {});
  std::string file = folder_.Path() + "\\Tweak Manager export.reg";
  ASSERT_TRUE(ExportTreeToReg(file, tree, false, ProgramExportSource(Program())));
  std::string once = FileText(file);
  EXPECT_EQ(Occurrences(once, "\"Text\"=\"orig\""), 2u);  // both plug-ins
  // A second export into the same file appends the body without another header: the result is the
  // first text plus itself minus the header.
  ASSERT_TRUE(ExportTreeToReg(file, tree, false, ProgramExportSource(Program())));
  std::string twice = FileText(file);
  EXPECT_EQ(Occurrences(twice, "REGEDIT4"), 1u);
  ASSERT_EQ(once.rfind(RegSnapshotHeader(), 0), 0u);
  EXPECT_EQ(twice, once + once.substr(RegSnapshotHeader().size()));
}

// The first-run snapshot and its restore, over the program's state.
class FirstRunTest : public UndoTest {
 protected:
  // Points the program's plug-ins and undo folders into the test folder and gives it its own
  // IniFile over the fixture's index file, so what the program writes there is visible through
  // index_. Logging is off.
  FirstRunTest() {
    WorkFolders folders = Program().Folders();
    folders.pluginsFolder = folder_.Path() + "\\Plugins";
    folders.undoFolder = undoFolder_;
    Program().SetFolders(folders);
    Program().undoIndex = std::make_unique<sys::IniFile>(index_.FileName());
    Settings().logEnabled = false;
  }
};

TEST_F(FirstRunTest, SnapshotOfEveryPluginRestoresThroughRegedit) {
  PrepareRegistry();
  // Only the .plg file is named as a plug-in; notes.txt holds plug-in text under another
  // extension.
  folder_.Write("Plugins\\a.plg", sys::ReplaceAll(kPlugin, "%BASE%", base_));
  folder_.Write("Plugins\\notes.txt", "[main]\nversion=1\nobjects=c\n");
  Load(kPlugin);
  std::string snapshot = undoFolder_ + "\\first_undo.reg";
  // An existing first_undo.reg with other content; the written snapshot must start with REGEDIT4
  // and hold a single header.
  folder_.Write("Undo\\Telquara\\first_undo.reg", "old");
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope dialogsScope(dialogs);
  dialogs.ExpectMessage("The system state successfully recorded!", IDOK);
  // Writing the snapshot reports success and records its path under First_Undo in the program's
  // index.
  ASSERT_TRUE(WriteFirstUndo(Program(), snapshot));
  EXPECT_EQ(Program().undoIndex->ReadString("main", "First_Undo", ""), snapshot);
  std::string text = FileText(snapshot);
  EXPECT_EQ(text.rfind("REGEDIT4", 0), 0u);
  EXPECT_EQ(Occurrences(text, "REGEDIT4"), 1u);

  ApplyAll();
  // Restoring asks first; the answer Yes starts it, and the following success message is answered
  // No.
  dialogs.ExpectMessage("Do you really want to restore condition", IDYES);
  dialogs.ExpectMessage("Restored succesfully!!!", IDNO);
  EXPECT_TRUE(RestoreFirstRun(Program()));
  EXPECT_EQ(GetDword("", "Flag"), 1u);
  EXPECT_EQ(GetString("", "Text"), "orig");
  EXPECT_FALSE(KeyExists("New"));
  EXPECT_EQ(GetDword("Sub", "x"), 5u);
  // The snapshot stays after restoring, so it can be used again.
  EXPECT_TRUE(sys::FileExists(snapshot));  // never removed
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
}

TEST_F(FirstRunTest, FailuresAreReportedInsteadOfSuccess) {
  folder_.Write("Plugins\\a.plg", sys::ReplaceAll(kPlugin, "%BASE%", base_));
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope dialogsScope(dialogs);
  // A snapshot that cannot be written.
  dialogs.ExpectMessage("could not be recorded", IDOK);
  // A path in a folder that does not exist cannot be written; the failure is reported and false
  // returned.
  EXPECT_FALSE(WriteFirstUndo(Program(), folder_.Path() + "\\missing\\first_undo.reg"));

  // An editor that cannot start: no restart question.
  std::string snapshot = folder_.Write("Undo\\Telquara\\first_undo.reg", "REGEDIT4\r\n");
  EXPECT_TRUE(Program().undoIndex->WriteString("main", "First_Undo", snapshot));
  sys::RecordingLauncher launcher;
  launcher.succeed = false;
  sys::LauncherScope scope(launcher);
  dialogs.ExpectMessage("Do you really want to restore condition", IDYES);
  // With the launcher failing, the start failure is reported and false returned; no further
  // question follows.
  dialogs.ExpectMessage("could not be started", IDOK);
  EXPECT_FALSE(RestoreFirstRun(Program()));
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].file, "regedit /s \"" + snapshot + "\"");
  // The restore runs regedit /s on the quoted snapshot shown normally, while undoing a history
  // record runs it hidden.
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);

  // No snapshot: nothing is asked.
  EXPECT_TRUE(sys::DeleteFile(snapshot));
  // With the snapshot file deleted, restoring returns false and no message is expected.
  EXPECT_FALSE(RestoreFirstRun(Program()));
}

}  // namespace

namespace {

// The fixture's text with its absolute names moved into the test's folder.
std::string Moved(const std::string& fixture, const std::string& from, const std::string& to) {
  // Replaces every occurrence of from in the fixture text with to, so absolute paths in the
  // fixture point into the test's folder.
  return sys::ReplaceAll(testing_support::Fixture(fixture), from, to);
}

}  // namespace

TEST_F(UndoTest, ACountThatIsNoNumberNeverLeadsOutOfTheUndoFolder) {
  Load(kPlugin);
  // The fixture's count is not a number; recording still writes 0.reg inside the undo folder,
  // creates nothing in an outside folder and sets count to 1.
  folder_.Write("Undo\\Telquara\\telquara_undo.ini", testing_support::Fixture("undo_count_traversal.ini"));
  EXPECT_EQ(Record(), "0");
  EXPECT_TRUE(sys::FileExists(UndoFile("0")));
  EXPECT_FALSE(sys::FileExists(folder_.Path() + "\\outside\\x.reg"));
  EXPECT_FALSE(sys::DirectoryExists(folder_.Path() + "\\outside"));
  EXPECT_EQ(index_.ReadString("main", "count", ""), "1");
  // A broken count with records present continues after the highest of them.
  EXPECT_TRUE(index_.WriteString("main", "count", "x"));
  EXPECT_EQ(Record(), "1");
}

TEST_F(UndoTest, RecordsNamingFilesElsewhereAreDroppedAndTheirFilesLeftAlone) {
  std::string outside = folder_.Write("outside\\keep.txt", "mine");
  std::string beside = folder_.Write("Undo\\beside.reg", "REGEDIT4\r\n");
  // Three records name files outside the undo folder: one outside the test folder's undo tree, one
  // reached through "..", and one the index file itself.
  folder_.Write("Undo\\Telquara\\telquara_undo.ini",
                Moved("undo_undofile_outside.ini", "C:\\outside\\keep.txt", outside) +
                    "[1]\r\nType=Registry\r\nUndoFile=" + undoFolder_ +
                    "\\..\\beside.reg\r\n"
                    "[2]\r\nType=Registry\r\nUndoFile=" +
                    undoFolder_ + "\\telquara_undo.ini\r\n");
  std::vector<std::string> logged;
  history_.log = [&](const std::string& line) { logged.push_back(line); };
  // Load drops all three records and logs one line for each, leaving only main in the index and
  // both outside files untouched.
  history_.Load();
  EXPECT_TRUE(history_.Sections().empty());
  EXPECT_EQ(index_.ReadSections(), (std::vector<std::string>{"main"}));
  EXPECT_EQ(logged.size(), 3u);
  EXPECT_EQ(FileText(outside), "mine");
  EXPECT_TRUE(sys::FileExists(beside));

  // Written into the index while the program runs: undo, the limit and clearing leave the file too.
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope dialogsScope(dialogs);
  // A record written after Load is still refused: undoing it shows the message, launches nothing,
  // removes the section and returns false.
  EXPECT_TRUE(index_.WriteString("7", "Type", "Registry"));
  EXPECT_TRUE(index_.WriteString("7", "UndoFile", outside));
  dialogs.ExpectMessage("This undo record names a file outside the undo folder and was dropped: " + outside, IDOK);
  EXPECT_FALSE(history_.UndoSection("7"));
  EXPECT_TRUE(launcher.calls.empty());
  EXPECT_FALSE(index_.SectionExists("7"));
  // Clearing removes section 8 without touching the file it names.
  EXPECT_TRUE(index_.WriteString("8", "UndoFile", outside));
  dialogs.ExpectMessage("Do you really want to clear undo history?", IDYES);
  history_.Clear();
  EXPECT_FALSE(index_.SectionExists("8"));
  EXPECT_EQ(FileText(outside), "mine");
  EXPECT_TRUE(dialogs.Satisfied());
}

TEST_F(UndoTest, StaleAndDuplicatedRecordsGoInOneWriteEveryOccurrence) {
  // Load drops every stale record of the fixture in one pass, leaving main with its count of 3000.
  folder_.Write("Undo\\Telquara\\telquara_undo.ini", testing_support::Fixture("undo_3000_stale_records.ini"));
  history_.Load();
  EXPECT_TRUE(history_.Sections().empty());
  EXPECT_EQ(index_.ReadSections(), (std::vector<std::string>{"main"}));
  EXPECT_EQ(index_.ReadString("main", "count", ""), "3000");

  folder_.Write("Undo\\Telquara\\telquara_undo.ini", testing_support::Fixture("undo_duplicated_sections.ini"));
  history_.Load();
  // Every occurrence of a duplicated section [1] is gone from the file after Load, and likewise
  // after Clear.
  EXPECT_EQ(FileText(index_.FileName()).find("[1]"), std::string::npos);

  folder_.Write("Undo\\Telquara\\telquara_undo.ini", testing_support::Fixture("undo_duplicated_sections.ini"));
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope dialogsScope(dialogs);
  dialogs.ExpectMessage("Do you really want to clear undo history?", IDYES);
  history_.Clear();
  EXPECT_EQ(FileText(index_.FileName()).find("[1]"), std::string::npos);
}

namespace {

// The value name an old writer let through as raw lines: from the line beginning "x to "="v".
std::string InjectedName(const std::string& fixture) {
  std::string text = testing_support::Fixture(fixture);
  // The name begins after CRLF and quote at an x line and ends before ="v"; start + 3 skips the
  // CRLF and the quote. Missing markers give an empty string.
  size_t start = text.find("\r\n\"x\r\n");
  size_t end = start == std::string::npos ? start : text.find("\"=\"v\"", start);
  if (end == std::string::npos) return {};
  std::string escaped = text.substr(start + 3, end - start - 3), name;
  // A backslash followed by another character yields that character: x\"y becomes x"y. A trailing
  // lone backslash is kept.
  for (size_t i = 0; i < escaped.size(); ++i)
    name += escaped[i] == '\\' && i + 1 < escaped.size() ? escaped[++i] : escaped[i];
  return name;
}

}  // namespace

TEST_F(UndoTest, AValueNameThatWouldInjectLinesIsNeverRecorded) {
  for (const char* fixture : {"regsnap_injection.reg", "regsnap_injection2.reg"}) {
    SCOPED_TRACE(fixture);
    std::string name = InjectedName(fixture);
    // The name must hold a line break, or the case would not test what its name says.
    ASSERT_NE(name.find("\r\n"), std::string::npos);
    PrepareRegistry();
    // The value goes under Sub, which object d deletes, so the whole key is recorded.
    SetString("Sub", name, "v");  // inside the key the plug-in deletes, so the whole key is recorded
    Load(kPlugin);
    ui::ScriptedDialogs dialogs;
    ui::DialogsScope scope(dialogs);
    // The exact message names the undo file and the value name and says that recording has refused
    // the change.
    dialogs.ExpectMessage("The undo record could not be written, so the change was not applied:\n" + UndoFile("0") +
                              ": REGEDIT4 text cannot hold the value name \"" + name +
                              "\" so that importing restores it\nWith record mode off it is applied without an "
                              "undo record.",
                          IDOK);
    // Recording fails and leaves no undo file, no section and no count.
    EXPECT_FALSE(history_.RecordRegistry(*plugin_, false, "t"));
    EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
    EXPECT_FALSE(sys::FileExists(UndoFile("0")));
    EXPECT_TRUE(history_.Sections().empty());
    EXPECT_FALSE(index_.ValueExists("main", "count"));
    // Removing the value again lets the next fixture start from the same registry.
    DeleteValue("Sub", name);
  }
}
