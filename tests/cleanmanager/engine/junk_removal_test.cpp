#include "cleanmanager/engine/junk_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "cleanmanager/junk_tasks.h"
#include "cleanmanager/cleanmanager_test_support.h"
#include "cleanmanager/engine/swapped_tree.h"
#include "support/exact_entries.h"
#include "support/pump.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/folder_walker.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;

// The record of a file as it is now.
sys::FileRecord Of(const std::string& path) {
  std::optional<sys::FileRecord> record = sys::FileRecord::Of(path);
  EXPECT_TRUE(record) << path;
  return record.value_or(sys::FileRecord{});
}

// Every file and folder of a tree with its size.
std::map<std::string, uint64_t> Listing(const std::string& folder) {
  std::map<std::string, uint64_t> entries;
  sys::FolderWalker walker;
  walker.Walk(folder, [&](const sys::WalkEntry& entry) {
    entries[entry.Path()] = entry.IsFolder() ? UINT64_MAX : entry.Size();
    return sys::WalkStep::kContinue;
  });
  return entries;
}

TEST(MoveFileInto, UniqueNamesRefusalsAndAnIntactCopy) {
  TempFolder work;
  std::string target = work.MakeFolder("target");
  std::string first = work.Write("one\\same.tmp", "first");
  std::string second = work.Write("two\\same.tmp", "second!");
  std::string third = work.Write("three\\same.tmp", "third");
  work.Write("target\\same (2).tmp", "already there");

  ASSERT_EQ(MoveFileInto(Of(first), target), RemovalOutcome::kRemoved);
  ASSERT_EQ(MoveFileInto(Of(second), target), RemovalOutcome::kRemoved);
  ASSERT_EQ(MoveFileInto(Of(third), target), RemovalOutcome::kRemoved);
  EXPECT_FALSE(sys::FileExists(first));
  EXPECT_FALSE(sys::FileExists(second));
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same.tmp").value_or(""), "first");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same (2).tmp").value_or(""), "already there");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same (3).tmp").value_or(""), "second!");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same (4).tmp").value_or(""), "third");

  // Refused: no target (it would be the drive root), a missing one, a source inside the target.
  std::string kept = work.Write("kept.tmp", "kept");
  std::string inside = work.Write("target\\sub\\inner.tmp", "inner");
  EXPECT_EQ(CheckMoveTarget("", kept), MoveRefusal::kNoTarget);
  EXPECT_EQ(CheckMoveTarget("  ", kept), MoveRefusal::kNoTarget);
  EXPECT_EQ(CheckMoveTarget(work.Path() + "\\missing", kept), MoveRefusal::kTargetMissing);
  EXPECT_EQ(CheckMoveTarget(target, inside), MoveRefusal::kSourceInsideTarget);
  EXPECT_EQ(CheckMoveTarget(target + "\\", target + "\\same.tmp"), MoveRefusal::kSourceInsideTarget);
  EXPECT_EQ(CheckMoveTarget(target, kept), MoveRefusal::kNone);
  EXPECT_EQ(MoveFileInto(Of(kept), ""), RemovalOutcome::kNoTarget);
  EXPECT_EQ(MoveFileInto(Of(inside), target), RemovalOutcome::kInTarget);
  EXPECT_TRUE(sys::FileExists(kept));
  EXPECT_TRUE(sys::FileExists(inside));
  EXPECT_FALSE(sys::FileExists("C:\\kept.tmp"));
  EXPECT_EQ(MoveFileInto({work.Path() + "\\", "vanished.tmp"}, target), RemovalOutcome::kGone);

  // A source past any fixed buffer is judged as any other: a file of such a path (Wine cannot make one
  // on a host whose paths end at 4,096 bytes) is not there.
  std::string deep = work.Path() + "\\";
  while (deep.size() < 4200) deep += std::string(200, 'd') + "\\";
  EXPECT_EQ(MoveFileInto({deep, "deep.tmp", 0, 4, {}, 0, 1, 1}, target), RemovalOutcome::kGone);
}

TEST(MoveFileInto, ASourceThatCannotBeDeletedStaysAndLeavesNoCopy) {
  TempFolder work;
  std::string target = work.MakeFolder("target");
  std::string locked = work.Write("locked.tmp", "locked");
  HANDLE open =
      CreateFileW(sys::Widen(locked).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  EXPECT_EQ(MoveFileInto(Of(locked), target), RemovalOutcome::kNotOpened);
  CloseHandle(open);
  EXPECT_TRUE(sys::FileExists(locked));
  EXPECT_TRUE(sys::ListFolder(target).empty());
}

TEST(RecycleFile, SendsTheFileToTheRecycleBin) {
  TempFolder work;
  std::string file = work.Write("recycle me.tmp", "into the bin");
  sys::FileRecord record = Of(file);
  ASSERT_EQ(RecycleFile(record), RemovalOutcome::kRemoved);
  EXPECT_FALSE(sys::FileExists(file));
  EXPECT_EQ(RecycleFile(record), RemovalOutcome::kGone) << "a file that is gone is not recycled again";
  EXPECT_EQ(RecycleFile({}), RemovalOutcome::kBadName);
}

// The removal on its worker removes exactly the snapshot's files and reports each one.
TEST(JunkRemoval, RemovesExactlyTheGivenRowsAndLeavesTheRestOfTheDrive) {
  TempFolder tree;
  cleantest::JunkTree junk(tree);
  std::string target = tree.MakeFolder("moved");
  std::vector<RemovalItem> items = {
      {Of(tree.Path() + "\\a.tmp"), 1},
      {Of(tree.Path() + "\\sub\\deeper\\B.BAK"), 2},
      {Of(tree.Path() + "\\readonly.tmp"), 3},  // deletion fails on a read-only file
      {{tree.Path() + "\\", "vanished.tmp"}, 4},
  };
  auto before = Listing("C:\\");
  ui::UiThreadQueue queue;
  JunkRemoval removal(queue);
  std::map<intptr_t, RemovalOutcome> results;
  bool finished = false;
  removal.OnRemoved = [&](const std::vector<RemovalResult>& batch) {
    for (auto& [key, outcome] : batch) results[key] = outcome;
  };
  removal.OnFinished = [&] { finished = true; };
  ASSERT_TRUE(removal.Start(items, RemovalMode::kDelete, ""));
  ASSERT_TRUE(uitest::PumpUntil([&] { return finished; }));
  EXPECT_EQ(results, (std::map<intptr_t, RemovalOutcome>{{1, RemovalOutcome::kRemoved},
                                                         {2, RemovalOutcome::kRemoved},
                                                         {3, RemovalOutcome::kFailed},
                                                         {4, RemovalOutcome::kGone}}));
  auto after = Listing("C:\\");
  before.erase(tree.Path() + "\\a.tmp");
  before.erase(tree.Path() + "\\sub\\deeper\\B.BAK");
  // Outside the test's files, only Wine's own logs may change while it runs.
  for (auto* listing : {&before, &after})
    std::erase_if(*listing, [](const auto& entry) { return entry.first.starts_with("C:\\windows\\"); });
  EXPECT_EQ(before, after);

  // Move mode: into the folder, under unique names.
  finished = false;
  results.clear();
  std::string again = tree.Write("again\\a.tmp", "again");
  std::string other = tree.Write("other\\a.tmp", "other");
  ASSERT_TRUE(removal.Start({{Of(again), 5}, {Of(other), 6}}, RemovalMode::kMove, target));
  removal.Wait();
  EXPECT_TRUE(finished);
  EXPECT_EQ(results,
            (std::map<intptr_t, RemovalOutcome>{{5, RemovalOutcome::kRemoved}, {6, RemovalOutcome::kRemoved}}));
  EXPECT_EQ(sys::ReadFileBytes(target + "\\a.tmp").value_or(""), "again");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\a (2).tmp").value_or(""), "other");
}

// A search over hostile trees, then changes between search and removal, then the removal in each
// mode: only the entries that were found go, and only while they are what was found.
class HostileRemoval : public ::testing::TestWithParam<RemovalMode> {
 protected:
  void TearDown() override {
    // The swap is put back, and the names plain paths cannot reach are removed by their own.
    MoveFileW(sys::Widen(swap_ + "area").c_str(), sys::Widen(swap_ + "staged").c_str());
    MoveFileW(sys::Widen(swap_ + "area_found").c_str(), sys::Widen(swap_ + "area").c_str());
    testing_support::RemoveBelowExactly(work_.Path());
  }

  std::string Hostile() const { return testing_support::HostileTree("cleanmanager"); }

  TempFolder work_;
  std::string swap_ = Hostile() + "swap\\";
};

TEST_P(HostileRemoval, RemovesExactlyWhatWasFoundAndChecksItAgain) {
  using testing_support::ExistsExact;
  using testing_support::ReadExact;
  using testing_support::WriteExact;
  RemovalMode mode = GetParam();
  std::string area = work_.MakeFolder("area") + "\\";
  std::string target = work_.MakeFolder("moved");
  for (auto [name, bytes] :
       std::initializer_list<std::pair<const char*, const char*>>{{"important.txt", "IMPORTANT DATA"},
                                                                  {"important.txt.", ""},
                                                                  {"notes.txt", "IMPORTANT NOTES"},
                                                                  {"notes.txt ", ""},
                                                                  {"con.tmp", "dev"},
                                                                  {"nul.tmp", "dev"},
                                                                  {"aux.bak", "dev"},
                                                                  {"com1.tmp", "dev"},
                                                                  {"zero.log", ""},
                                                                  {"g.tmp", "becomes a folder"}})
    ASSERT_TRUE(WriteExact(area + name, bytes)) << name;
  // Replaced after the search by files of the same name, size and time: in place, and in a folder of
  // the found one's name after the found one was renamed away.
  ASSERT_TRUE(WriteExact(area + "replaced.tmp", "found"));
  std::string swappedFolder = work_.MakeFolder("area\\folder") + "\\";
  ASSERT_TRUE(WriteExact(swappedFolder + "same.tmp", "found"));
  // A folder spelled with short (8.3) names is searched as its long form is.
  std::string longFolder = work_.MakeFolder("Long Folder Name");
  ASSERT_TRUE(WriteExact(longFolder + "\\short.tmp", "found by its short folder name"));
  std::string shortFolder = testing_support::ShortSpelling(longFolder);
  ASSERT_FALSE(shortFolder.empty()) << longFolder;
  std::string deep = area;
  while (deep.size() < 600) {
    deep += std::string(40, 'd') + "\\";
    CreateDirectoryW(sys::ExactForm(deep).c_str(), nullptr);
  }
  ASSERT_TRUE(WriteExact(deep + "deep.tmp", "deep"));

  JunkScanOptions options;
  options.masks = {"*.tmp", "*.bak", "*.dat", "same.txt."};
  options.zeroLength = true;
  options.deadShortcuts = false;
  options.fileExceptions = {"axxb.tmp", "cxd.tmp"};  // what a wildcard in a found name would reach
  ScanControl control;
  JunkScanner scanner(options, {}, control);
  std::vector<RemovalItem> items;
  std::map<std::string, intptr_t> keys;
  for (std::string folder : {area, Hostile() + "names", Hostile() + "links", swap_ + "area", shortFolder})
    scanner.Scan(folder, [&](JunkFinding&& finding) {
      keys[finding.path] = static_cast<intptr_t>(items.size());
      items.push_back({finding.Record(), static_cast<intptr_t>(items.size())});
    });

  // Between search and removal: a found file becomes a folder, an empty one gets data, and a searched
  // folder gives way to one whose entries are links (to a folder of kept files, to a folder).
  DeleteFileW(sys::ExactForm(area + "g.tmp").c_str());
  EXPECT_TRUE(sys::ForceDirectories(area + "g.tmp"));
  WriteExact(area + "g.tmp\\doc.txt", "in the folder");
  WriteExact(area + "zero.log", "new data");
  ASSERT_TRUE(MoveFileW(sys::Widen(swap_ + "area").c_str(), sys::Widen(swap_ + "area_found").c_str()));
  ASSERT_TRUE(MoveFileW(sys::Widen(swap_ + "staged").c_str(), sys::Widen(swap_ + "area").c_str()));
  // Another file of the same name, size and time takes a found one's place: in place, and in a new
  // folder of the name of the found one's folder, which went elsewhere.
  auto decoy = [](const std::string& path, const FILETIME& time) {
    ASSERT_TRUE(sys::ForceDirectories(sys::ExtractFilePath(path)));
    ASSERT_TRUE(WriteExact(path, "decoy"));
    sys::UniqueHandle file(
        CreateFileW(sys::Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &time));
  };
  FILETIME replacedTime = Of(area + "replaced.tmp").lastWrite, sameTime = Of(swappedFolder + "same.tmp").lastWrite;
  ASSERT_TRUE(MoveFileW(sys::Widen(area + "replaced.tmp").c_str(), sys::Widen(area + "replaced.aside").c_str()));
  decoy(area + "replaced.tmp", replacedTime);
  ASSERT_TRUE(MoveFileW(sys::Widen(area + "folder").c_str(), sys::Widen(area + "folder.aside").c_str()));
  decoy(area + "folder\\same.tmp", sameTime);

  ui::UiThreadQueue queue;
  JunkRemoval removal(queue);
  std::map<intptr_t, RemovalOutcome> results;
  removal.OnRemoved = [&](const std::vector<RemovalResult>& batch) {
    for (auto& [key, outcome] : batch) results[key] = outcome;
  };
  ASSERT_TRUE(removal.Start(items, mode, target));
  removal.Wait();
  uitest::Pump();

  // What each found entry's removal must give; the recycle bin takes plain names only.
  RemovalOutcome exact = mode == RemovalMode::kRecycle ? RemovalOutcome::kShellRefused : RemovalOutcome::kRemoved;
  std::map<std::string, std::vector<RemovalOutcome>> expected = {
      {area + "important.txt.", {exact}},
      {area + "notes.txt ", {exact}},
      {area + "con.tmp", {exact}},
      {area + "nul.tmp", {exact}},
      {area + "aux.bak", {exact}},
      {area + "com1.tmp", {exact}},
      {deep + "deep.tmp", {exact}},
      {area + "zero.log", {RemovalOutcome::kChanged}},
      {area + "g.tmp", {RemovalOutcome::kFolder}},
      {swap_ + "area\\sub\\j.tmp", {RemovalOutcome::kLink}},
      {swap_ + "area\\f.tmp", {RemovalOutcome::kReplaced}},  // its folder is another one
      {Hostile() + "links\\link_file.tmp", {RemovalOutcome::kLink}},
      {Hostile() + "links\\link_zero.dat", {RemovalOutcome::kLink}},
      {Hostile() + "links\\same.txt.", {RemovalOutcome::kLink}},
      {area + "replaced.tmp", {RemovalOutcome::kReplaced}},
      {area + "folder\\same.tmp", {RemovalOutcome::kReplaced}},
      {shortFolder + "\\short.tmp", {RemovalOutcome::kRemoved}},
  };
  for (const char* name : {"a*b.tmp", "c?d.tmp", "k<l>.tmp", "m|n.tmp", "o\"p.tmp", "e:f.tmp", "g\\h.tmp"})
    expected[Hostile() + "names\\" + name] = {RemovalOutcome::kBadName};
  for (const auto& [path, outcomes] : expected) {
    ASSERT_TRUE(keys.count(path)) << "not found: " << path;
    RemovalOutcome got = results[keys[path]];
    EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), got), outcomes.end())
        << path << ": outcome " << static_cast<int>(got);
    // Names Win32 cannot open are still listed.
    bool exists = got == RemovalOutcome::kBadName
                      ? !testing_support::Listed(Hostile() + "names", path.substr(Hostile().size() + 6)).name.empty()
                      : ExistsExact(path);
    EXPECT_EQ(exists, got != RemovalOutcome::kRemoved) << path;
  }
  EXPECT_EQ(results.size(), items.size());

  // Nothing beside, behind or in place of a found entry was touched.
  std::map<std::string, std::string> kept = {
      {area + "important.txt", "IMPORTANT DATA"},
      {area + "notes.txt", "IMPORTANT NOTES"},
      {area + "zero.log", "new data"},
      {area + "g.tmp\\doc.txt", "in the folder"},
      {area + "replaced.tmp", "decoy"},
      {area + "replaced.aside", "found"},
      {area + "folder\\same.tmp", "decoy"},
      {area + "folder.aside\\same.tmp", "found"},
      {Hostile() + "keep\\a.tmp", "must survive: keep a\n"},
      {Hostile() + "keep\\j.tmp", "must survive: keep j\n"},
      {Hostile() + "keep\\zero.dat", ""},
      {Hostile() + "keepdir\\doc.txt", "must survive: in a folder\n"},
      {Hostile() + "links\\same.txt", "must survive: same\n"},
      {Hostile() + "names\\axxb.tmp", "must survive: sibling\n"},
      {Hostile() + "names\\cxd.tmp", "must survive: sibling\n"},
  };
  for (const auto& [path, bytes] : kept) EXPECT_EQ(ReadExact(path), bytes) << path;
  if (mode == RemovalMode::kMove) {
    for (const char* name : {"important.txt.", "notes.txt ", "con.tmp", "aux.bak", "deep.tmp", "short.tmp"})
      EXPECT_TRUE(ExistsExact(target + "\\" + name)) << name;
    EXPECT_EQ(sys::ListFolder(target).size(), 8u);
  }
}

INSTANTIATE_TEST_SUITE_P(EachMode, HostileRemoval,
                         ::testing::Values(RemovalMode::kDelete, RemovalMode::kRecycle, RemovalMode::kMove));

// While thousands of found files go, another program keeps swapping their folders with folders of
// files of the same names, sizes and times, and with folders where a link leads to such files: every
// file the removal reports removed is a found one, and every other file stays.
class SwapsDuringRemoval : public ::testing::TestWithParam<RemovalMode> {};

TEST_P(SwapsDuringRemoval, TakesNoFileThatWasNotFound) {
  using cleantest::SwappedTree;
  SwappedTree tree;
  JunkScanOptions options;
  options.masks = {"*.tmp"};
  options.deadShortcuts = false;
  ScanControl control;
  JunkScanner scanner(options, {}, control);
  std::vector<RemovalItem> items;
  std::vector<std::string> found;
  scanner.Scan(SwappedTree::Area(), [&](JunkFinding&& finding) {
    items.push_back({finding.Record(), static_cast<intptr_t>(items.size())});
    found.push_back(finding.path);
  });
  ASSERT_EQ(items.size(), size_t{SwappedTree::kFolders * SwappedTree::kFiles});
  TempFolder work;
  std::string target = work.MakeFolder("moved");

  ASSERT_TRUE(tree.StartSwapper());
  ui::UiThreadQueue queue;
  JunkRemoval removal(queue);
  std::vector<RemovalOutcome> outcomes(items.size(), RemovalOutcome::kFailed);
  removal.OnRemoved = [&](const std::vector<RemovalResult>& batch) {
    for (auto& [key, outcome] : batch) outcomes[static_cast<size_t>(key)] = outcome;
  };
  ASSERT_TRUE(removal.Start(items, GetParam(), target));
  removal.Wait();
  uitest::Pump();
  int swaps = tree.StopSwapper();
  ASSERT_GT(swaps, 0) << "the swapper failed or did not end";

  EXPECT_EQ(SwappedTree::MissingDecoy(), "");
  size_t removed = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    bool gone = outcomes[i] == RemovalOutcome::kRemoved;
    removed += gone;
    std::string bytes = SwappedTree::Bytes("area", static_cast<int>(i) / SwappedTree::kFiles,
                                           static_cast<int>(i) % SwappedTree::kFiles);
    EXPECT_EQ(testing_support::ReadExact(found[i]), gone ? std::nullopt : std::optional(bytes))
        << found[i] << ": outcome " << static_cast<int>(outcomes[i]);
  }
  if (GetParam() == RemovalMode::kMove) {
    std::vector<sys::FolderEntry> moved = sys::ListFolder(target);
    EXPECT_EQ(moved.size(), removed);
    for (const sys::FolderEntry& entry : moved)
      EXPECT_EQ(sys::ReadFileBytes(target + "\\" + entry.name).value_or("").substr(0, 5), "found") << entry.name;
  }
  std::printf("%zu of %zu found files removed while %d swaps went through\n", removed, items.size(), swaps);
}

INSTANTIATE_TEST_SUITE_P(EachMode, SwapsDuringRemoval,
                         ::testing::Values(RemovalMode::kDelete, RemovalMode::kRecycle, RemovalMode::kMove));

}  // namespace
}  // namespace cleanmanager
