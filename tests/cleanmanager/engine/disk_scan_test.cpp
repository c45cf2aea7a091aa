/*
 * Tests the junk scanner, the exclusion list it uses for folder and file exceptions, the megabyte
 * text, the fixed-drive query and the threaded junk search. Most scanner tests plant a tree with
 * cleantest helpers, run ScanRows and compare the rows, keyed by path below the scanned folder,
 * with an expected map. The JunkSearch tests drive the worker through a gate inside the shortcut
 * judge, so a walk can be held at a known file while Pause, Continue and Stop are called. Rows and
 * finish reports reach the callbacks only through the UI queue, which is why those tests pump it.
 */
#include "cleanmanager/engine/disk_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "cleanmanager/junk_tasks.h"
#include "cleanmanager/engine/temp_folders.h"
#include "cleanmanager/cleanmanager_test_support.h"
#include "support/pump.h"
#include "support/shortcuts.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/folder_walker.h"
#include "sys/shell.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;

// The rows a scan of a folder gives: path below the folder -> kind text.
std::map<std::string, std::string> ScanRows(const std::string& folder, const JunkScanOptions& options,
                                            std::vector<JunkFinding>* findings = nullptr) {
  ScanControl control;
  JunkScanner scanner(options, cleantest::TestJudge(), control);
  std::map<std::string, std::string> rows;
  std::string base = sys::IncludeTrailingBackslash(folder);
  EXPECT_TRUE(scanner.Scan(folder, [&](JunkFinding&& finding) {
    // Mask rows show the mask that matched, zero-length rows "zero", and any other kind "dead
    // link", so one string compares all three kinds.
    std::string kind = finding.kind == JunkKind::kMask         ? finding.mask
                       : finding.kind == JunkKind::kZeroLength ? "zero"
                                                               : "dead link";
    // Every reported path must lie below the scanned folder, written with a trailing backslash, or
    // the substr keys below would be meaningless.
    EXPECT_EQ(finding.path.substr(0, base.size()), base);
    // A file matched by more than one rule must still give one row; a second report of the same
    // path fails here before the map would silently overwrite it.
    EXPECT_FALSE(rows.count(finding.path.substr(base.size()))) << "reported twice: " << finding.path;
    rows[finding.path.substr(base.size())] = kind;
    // The finding is moved only after its path has been read for the key.
    if (findings) findings->push_back(std::move(finding));
  }));
  return rows;
}

JunkScanOptions AllKinds(const std::string& profilesRoot) {
  JunkScanOptions options;
  // All three kinds are on, so the one tree shows how they rank against each other, such as a
  // zero-length .tmp reported by its mask.
  options.byMask = options.zeroLength = options.deadShortcuts = true;
  options.shortcutsOnlyInProfiles = true;
  // "[unclosed" is a bracket set with no end; the expected rows hold nothing for it, so it must
  // match no planted file and must not stop the scan.
  options.masks = {"*.tmp", "*.bak", "~*.*", "[abc]x.old", "[unclosed", "*.log"};
  // The empty folder exception must exclude nothing; the ExclusionList test below checks the same
  // rule directly.
  options.folderExceptions = {"\\recycled", ""};
  options.fileExceptions = {"ntuser.dat.log", "keep\\protected.tmp"};
  options.profilesRoot = profilesRoot;
  return options;
}

TEST(JunkScanner, FindsExactlyTheJunkOfEachKindAndHonoursExceptions) {
  TempFolder tree;
  cleantest::JunkTree junk(tree);
  std::vector<JunkFinding> findings;
  // Findings are kept as well as rows, because size and icon name are not part of the row text.
  auto rows = ScanRows(tree.Path(), AllKinds(tree.Path() + "\\profiles"), &findings);
  std::map<std::string, std::string> expected = {
      {"a.tmp", "*.tmp"},
      {"sub\\deeper\\B.BAK", "*.bak"},
      {"~word.doc", "~*.*"},
      {"bx.old", "[abc]x.old"},
      {"zero.tmp", "*.tmp"},  // a mask row wins over zero length
      {"zero.txt", "zero"},
      {"profiles\\zero.lnk", "zero"},  // a zero-length shortcut is a zero-length file
      {"profiles\\dead.lnk", "dead link"},
      {"readonly.tmp", "*.tmp"},
      {"system.tmp", "*.tmp"},
  };
  // The maps must be equal, so any file the tree plants beyond these rows, such as ones under the
  // exceptions, must not be reported.
  EXPECT_EQ(rows, expected);
  for (const JunkFinding& finding : findings) {
    if (finding.path.ends_with("a.tmp")) {
      EXPECT_EQ(finding.size, 5u);
    } else if (finding.path.ends_with("dead.lnk")) {
      EXPECT_GT(finding.size, 0u);
      // A dead link's icon name is the target it points to, not the shortcut's own file.
      EXPECT_EQ(finding.iconName, "c:\\nowhere\\gone.exe");
    } else if (finding.path.ends_with("B.BAK")) {
      // Other rows keep the file name as written on disk, upper case included.
      EXPECT_EQ(finding.iconName, "B.BAK");
    }
  }

  JunkScanOptions skipping = AllKinds(tree.Path() + "\\profiles");
  // With this flag the read-only and system .tmp files drop out while the ordinary a.tmp stays.
  skipping.skipReadOnlySystem = true;
  rows = ScanRows(tree.Path(), skipping);
  EXPECT_FALSE(rows.count("readonly.tmp"));
  EXPECT_FALSE(rows.count("system.tmp"));
  EXPECT_TRUE(rows.count("a.tmp"));
}

TEST(JunkScanner, ShortcutsOutsideTheProfilesRootAreNotJudged) {
  TempFolder tree;
  cleantest::JunkTree junk(tree);
  JunkScanOptions options = AllKinds(tree.Path() + "\\profiles");
  auto rows = ScanRows(tree.Path(), options);
  EXPECT_FALSE(rows.count("outside_dead.lnk"));

  options.shortcutsOnlyInProfiles = false;
  rows = ScanRows(tree.Path(), options);
  EXPECT_EQ(rows["outside_dead.lnk"], "dead link");
  // A shortcut whose target exists is not a row, even with the profiles restriction off.
  EXPECT_FALSE(rows.count("profiles\\alive.lnk"));

  // No profiles folder: nothing is under it, and a walk of it walks nothing.
  options.shortcutsOnlyInProfiles = true;
  // With the restriction on and no profiles root, no folder counts as inside the profiles, so no
  // shortcut is judged anywhere.
  options.profilesRoot.clear();
  rows = ScanRows(tree.Path(), options);
  EXPECT_FALSE(rows.count("profiles\\dead.lnk"));
  EXPECT_FALSE(rows.count("outside_dead.lnk"));
  // An empty folder to scan gives no rows and still lets Scan return true, as ScanRows expects.
  EXPECT_TRUE(ScanRows("", options).empty());
}

// A target whose path holds letters outside the ANSI code page is judged by its real path; one that no
// reading of the shortcut spells (no item list, "????" in the link information) is not judged.
TEST(JunkScanner, ShortcutsToWideNamedTargetsAreJudgedByTheRealPath) {
  TempFolder tree;
  std::string folder = tree.MakeFolder(testing_support::kWideFolderName);
  std::string app = tree.Write(std::string(testing_support::kWideFolderName) + "\\app.exe", "MZ");
  cleantest::WriteShortcut(tree.Path() + "\\alive.lnk", app);
  cleantest::WriteShortcut(tree.Path() + "\\to folder.lnk", folder);
  cleantest::WriteShortcut(tree.Path() + "\\dead.lnk", folder + "\\gone.exe");
  // The listless copies keep only the link information, where the wide path cannot be spelled.
  tree.Write("alive listless.lnk", testing_support::WithoutItemList(*sys::ReadFileBytes(tree.Path() + "\\alive.lnk")));
  tree.Write("dead listless.lnk", testing_support::WithoutItemList(*sys::ReadFileBytes(tree.Path() + "\\dead.lnk")));
  JunkScanOptions options;
  // Masks are off so only shortcut judging matters; the expected dead row shows the other defaults
  // leave dead shortcuts on.
  options.byMask = false;
  options.shortcutsOnlyInProfiles = false;
  std::map<std::string, std::string> expected = {{"dead.lnk", "dead link"}};
  // Only the shortcut to the missing file inside the wide folder is dead; the live ones and the
  // unreadable listless copies give no row.
  EXPECT_EQ(ScanRows(tree.Path(), options), expected);
}

TEST(JunkScanner, OnlyProfileShortcutsWhenNoOtherKindIsWanted) {
  JunkScanOptions options;
  options.byMask = false;
  options.zeroLength = false;
  options.deadShortcuts = true;
  options.shortcutsOnlyInProfiles = true;
  // True only while masks and zero length are both off, dead shortcuts on and limited to the
  // profiles; each change below breaks one of these.
  EXPECT_TRUE(options.OnlyProfileShortcuts());
  options.zeroLength = true;
  EXPECT_FALSE(options.OnlyProfileShortcuts());
  options.zeroLength = false;
  options.shortcutsOnlyInProfiles = false;
  EXPECT_FALSE(options.OnlyProfileShortcuts());
}

TEST(JunkScanner, NeverLooksBehindAFolderLink) {
  std::string fixture = cleantest::LinkFixture();
  ASSERT_TRUE(sys::DirectoryExists(fixture + "tree\\outside_link")) << fixture;
  ASSERT_TRUE(sys::FileExists(fixture + "outside\\behind_link.tmp"));
  auto rows = ScanRows(fixture + "tree", AllKinds(""));
  // The message is built only when the check fails, when the map is non-empty, so begin() then
  // points at a real row.
  EXPECT_TRUE(rows.empty()) << rows.begin()->first;
  // The same walk of the folder the link leads to finds its junk.
  rows = ScanRows(fixture + "outside", AllKinds(""));
  // Scanned directly, the same folder gives its row, so the empty result above comes from not
  // crossing the link.
  EXPECT_EQ(rows["behind_link.tmp"], "*.tmp");
}

TEST(JunkScanner, ProgressCountsWalkedAndExcludedKilobytes) {
  TempFolder tree;
  tree.Write("big.dat", std::string(10 * 1024, 'x'));
  tree.Write("Recycled\\inside.dat", std::string(6 * 1024, 'x'));
  tree.Write("Recycled\\desktop.ini", std::string(3 * 1024, 'x'));  // not counted by the folder size
  ScanControl control;
  // A total of 32 KB: 10 for big.dat and 6 for the excluded Recycled folder are counted, leaving
  // 32 - 10 - 6 = 16.
  control.Reset(32);
  JunkScanOptions options = AllKinds("");
  JunkScanner scanner(options, cleantest::TestJudge(), control);
  ASSERT_TRUE(scanner.Scan(tree.Path(), [](JunkFinding&&) {}));
  EXPECT_EQ(control.RemainingKB(), 32 - 10 - 6);
  // 16 of 32 KB done maps to 16 / 32 × 1000 = 500 on a scale of 1000.
  EXPECT_EQ(control.Position(1000), 500);
  control.Reset(0);
  // A zero total gives position 0 rather than dividing by zero.
  EXPECT_EQ(control.Position(1000), 0);
}

// The per-folder look-up gives what a search of the whole path gives, wherever the text lies.
TEST(ExclusionList, EntriesOfAFolderAsTheWholePath) {
  ExclusionList list(
      {"ntuser.dat.log", "keep\\protected", "\\recycled", "", "\u00e9t\u00e9.log", "s\\a", "caf\u00e9", "\\my/x"});
  struct Case {
    std::wstring folder, name;
    bool excluded;
  } cases[] = {
      {L"c:\\users\\x\\", L"ntuser.dat.log", true},
      {L"c:\\users\\x\\", L"ntuser.dat.log2", true},
      {L"c:\\users\\x\\", L"ntuser.dat", false},
      {L"c:\\tree\\keep\\", L"protected.tmp", true},  // across the folder's end
      {L"c:\\tree\\keep\\", L"other.tmp", false},
      {L"c:\\recycled\\sub\\", L"a.tmp", true},  // inside the folder part
      {L"c:\\", L"recycled", true},
      {L"c:\\", L"recycle", false},
      {L"c:\\docs\\", L"\u00e9t\u00e9.log", true},
      {L"c:\\docs\\", L"\u00e9t\u00e9.lo", false},
      {L"c:\\users\\", L"a.txt", true},  // "s\\a" across the end
      {L"", L"a.txt", false},
      {L"c:\\x\\", L"caf\u00e9", true},  // a text that ends in a character past ASCII
      {L"c:\\caf\u00e9\\", L"b.txt", true},
      {L"c:\\x\\", L"cafe", false},
      {L"c:\\my/", L"x.log", true},  // a walk root written with "/": the text reaches back past it
      {L"c:\\my/", L"y.log", false},
  };
  for (const Case& c : cases) {
    // The reference answer searches the folder and name as one string.
    std::wstring path = c.folder + c.name;
    EXPECT_EQ(list.Excludes(path), c.excluded) << sys::Narrow(path);
    // The per-folder path must give the same answer once told the folder, including texts that
    // begin in the folder and end in the name.
    list.SetFolder(c.folder);
    EXPECT_EQ(list.ExcludesName(c.name), c.excluded) << sys::Narrow(path);
  }
  // An empty entry would be found in any string by a plain search, so it is a special case.
  EXPECT_FALSE(ExclusionList({""}).Excludes(L"c:\\anything")) << "an empty row excludes nothing";
}

// The same on random texts, folders and names of a few characters, short texts and "\\" included.
TEST(ExclusionList, RandomEntriesAsTheWholePath) {
  const wchar_t alphabet[] = {L'a', L'b', L'.', L'\\', L'/', L'\u00e9'};
  // A fixed seed makes every round repeat the same cases, so a failure can be reproduced.
  uint32_t seed = 12345;
  auto next = [&](uint32_t range) {
    // A linear congruential step; the top bits taken below vary more than the low ones.
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % range;
  };
  auto text = [&](size_t length, bool slashes) {
    std::wstring t;
    while (t.size() < length) {
      wchar_t c = alphabet[next(std::size(alphabet))];
      if (slashes || c != L'\\') t.push_back(c);
    }
    return t;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> texts;
    // Zero to three texts of one to four characters each, backslashes allowed.
    for (uint32_t i = next(4); i-- > 0;) texts.push_back(sys::Narrow(text(1 + next(4), true)));
    ExclusionList list(texts);
    // Folders one after another as a walk meets them: a parent's path cut back, then a child added.
    std::wstring folder;
    for (int step = 0; step < 10; ++step) {
      std::wstring last = folder;
      // Cuts the folder back to a random length from 0 to its whole size, as leaving a child and
      // going to a sibling would.
      folder.resize(next(static_cast<uint32_t>(folder.size()) + 1));
      folder += text(next(4), true);
      // Three times in four the folder ends in a backslash, so texts that meet an unterminated
      // folder are tried too.
      if (next(4) != 0) folder.push_back(L'\\');
      size_t common = 0;
      while (common < std::min(last.size(), folder.size()) && last[common] == folder[common]) ++common;
      // The hint may be anything from 0 up to the real common prefix; a smaller hint only tells
      // less, so results must not change.
      list.SetFolder(folder, next(static_cast<uint32_t>(common) + 1));  // told some of what is unchanged
      for (int n = 0; n < 5; ++n) {
        // Names never hold a backslash, as a file name met in a walk cannot.
        std::wstring name = text(next(7), false);
        ASSERT_EQ(list.ExcludesName(name), list.Excludes(folder + name)) << sys::Narrow(folder + L"|" + name);
        bool found = false;
        // The plain substring search that both look-ups must agree with.
        for (const std::string& t : texts) found = found || (folder + name).find(sys::Widen(t)) != std::wstring::npos;
        ASSERT_EQ(list.Excludes(folder + name), found) << sys::Narrow(folder + L"|" + name);
      }
    }
  }
}

TEST(JunkScanText, MbTextHasTwoDecimalsAndAPoint) {
  EXPECT_EQ(MbText(0), "0.00");
  // 3617587 / 1048576 is about 3.44999, so the text is rounded to two decimals, not cut.
  EXPECT_EQ(MbText(3617587), "3.45");
  EXPECT_EQ(MbText(1048576ull * 5000000), "5000000.00");  // past 32 bits
  // UINT64_MAX / 1048576 is about 17592186044416, so the text must come from 64-bit arithmetic.
  EXPECT_EQ(MbText(UINT64_MAX).substr(0, 6), "175921");
}

TEST(FixedDrives, TheSandboxedPrefixHasItsCDrive) {
  auto drives = QueryFixedDrives();
  auto roots = ListFixedDrives();
  ASSERT_EQ(drives.size(), roots.size());
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(roots[0], "C:\\");
  EXPECT_EQ(drives[0].letter, 'C');
  EXPECT_GT(drives[0].totalBytes, 0u);
  EXPECT_GE(drives[0].totalBytes, drives[0].freeBytes);
  // No fixed drive may be the Z: root, which the failure message treats as the host's root.
  for (const std::string& root : roots) EXPECT_NE(root, "Z:\\") << "the host's root is reachable";
}

// The search on its worker: pause holds the walk, continue resumes it, stop ends it with what was found.
TEST(JunkSearch, PauseContinueAndStop) {
  TempFolder tree;
  // These files are not valid shortcuts; the judge below still reports each target as missing, so
  // every file becomes a row.
  for (int i = 0; i < 6; ++i) tree.Write(cleantest::Numbered("f", i, ".lnk"), "not a shortcut");
  ui::UiThreadQueue queue;
  JunkSearch search(queue);
  std::vector<std::string> found;
  int finished = 0;
  bool stopped = false;
  search.OnFound = [&](std::vector<JunkFinding>& batch) {
    for (auto& f : batch) found.push_back(f.path);
  };
  search.OnFinished = [&](bool wasStopped) {
    ++finished;
    stopped = wasStopped;
  };
  cleantest::Gate gate;
  ShortcutJudge judge;
  // Each judgement arrives at the gate and blocks there until released, so the test knows exactly
  // how many files were judged.
  judge.targetExists = [&](const std::string&) {
    gate.Arrive();
    return false;
  };
  JunkScanOptions options = AllKinds("");
  options.shortcutsOnlyInProfiles = false;
  ASSERT_TRUE(search.Start(options, judge, {tree.Path()}, 100));
  EXPECT_TRUE(search.Running());
  // A second Start while the first search runs is refused.
  EXPECT_FALSE(search.Start(options, judge, {tree.Path()}, 100));

  ASSERT_TRUE(gate.WaitArrivals(1));
  search.Pause();
  gate.Release();
  // Time for the walk to move on if it ignored the pause; the arrival count must stay at 1.
  Sleep(150);
  EXPECT_EQ(gate.Arrivals(), 1) << "the walk goes on while paused";
  // The row judged before the pause still reaches OnFound through the queue.
  EXPECT_TRUE(uitest::PumpUntil([&] { return found.size() == 1; })) << "the row found before the pause waits";
  search.Continue();
  ASSERT_TRUE(gate.WaitArrivals(2));
  // Stop is set before the gate opens, so the walk ends after its second file.
  search.Stop();
  gate.Release();
  ASSERT_TRUE(uitest::PumpUntil([&] { return finished == 1; }));
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(search.Running());
  EXPECT_EQ(found.size(), 2u);

  // Stopped while paused: the wait ends too.
  found.clear();
  gate.Reset();
  ASSERT_TRUE(search.Start(options, judge, {tree.Path()}, 100));
  ASSERT_TRUE(gate.WaitArrivals(1));
  search.Pause();
  gate.Release();
  // StopAndWait ends a paused walk and returns once OnFinished has been called, so no pumping is
  // needed before the checks.
  search.StopAndWait();
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(found.size(), 1u);

  // A full walk of several folders ends by itself.
  gate.Reset();
  gate.Open();
  // Three roots, one of them empty, still give one OnFinished; 12 rows are the six files found
  // twice, plus the row kept from before.
  ASSERT_TRUE(search.Start(options, judge, {tree.Path(), "", tree.Path()}, 100));
  ASSERT_TRUE(uitest::PumpUntil([&] { return finished == 3; }));
  EXPECT_FALSE(stopped);
  EXPECT_EQ(found.size(), 1u + 12u);
}

TEST(JunkSearch, DestroyedWhileRunningWaitsAndDropsItsReports) {
  TempFolder tree;
  for (int i = 0; i < 200; ++i) tree.Write(cleantest::Numbered("f", i, ".tmp"), "x");
  ui::UiThreadQueue queue;
  bool reported = false;
  {
    JunkSearch search(queue);
    search.OnFound = [&](std::vector<JunkFinding>&) { reported = true; };
    search.OnFinished = [&](bool) { reported = true; };
    // Stop follows at once, so the search is still running when the object goes out of scope.
    ASSERT_TRUE(search.Start(AllKinds(""), cleantest::TestJudge(), {tree.Path()}, 0));
    search.Stop();
  }
  uitest::Pump();
  // Destruction waits for the worker and drops what it had queued, so pumping afterwards calls
  // neither callback.
  EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace cleanmanager
