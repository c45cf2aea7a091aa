/*
 * Tests moving, recycling and the worker-run junk removal. MoveFileInto gives a file that meets a
 * name already in the target a numbered name, and it refuses a blank, missing or enclosing target.
 * A source it cannot delete leaves no copy behind. JunkRemoval takes paths paired with keys and
 * deletes them or moves them into a folder. It reports a result for each key through OnRemoved and
 * calls OnFinished once at the end.
 */
#include "cleanmanager/junk_removal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cleanmanager/junk_tasks.h"
#include "cleanmanager_test_support.h"
#include "support/pump.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/folder_walker.h"

namespace cleanmanager {
namespace {

using testing_support::TempFolder;

// Every file and folder of a tree with its size.
std::map<std::string, uint64_t> Listing(const std::string& folder) {
  // Folders are stored as UINT64_MAX so that a folder can never compare equal to a file of any
  // size, and a size change or a folder turning into a file breaks the comparison.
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
  // This existing name forces the numbering to skip it: first keeps the plain name, second gets
  // (3) and third gets (4).
  work.Write("target\\same (2).tmp", "already there");

  ASSERT_TRUE(MoveFileInto(first, target));
  ASSERT_TRUE(MoveFileInto(second, target));
  ASSERT_TRUE(MoveFileInto(third, target));
  EXPECT_FALSE(sys::FileExists(first));
  EXPECT_FALSE(sys::FileExists(second));
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same.tmp").value_or(""), "first");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same (2).tmp").value_or(""), "already there");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same (3).tmp").value_or(""), "second!");
  EXPECT_EQ(sys::ReadFileBytes(target + "\\same (4).tmp").value_or(""), "third");

  // Refused: no target (it would be the drive root), a missing one, a source inside the target.
  std::string kept = work.Write("kept.tmp", "kept");
  std::string inside = work.Write("target\\sub\\inner.tmp", "inner");
  // A blank or whitespace-only target counts as no target, so a move never falls back to the drive
  // root, which is why no kept.tmp may appear in C:\.
  EXPECT_EQ(CheckMoveTarget("", kept), MoveRefusal::kNoTarget);
  EXPECT_EQ(CheckMoveTarget("  ", kept), MoveRefusal::kNoTarget);
  EXPECT_EQ(CheckMoveTarget(work.Path() + "\\missing", kept), MoveRefusal::kTargetMissing);
  EXPECT_EQ(CheckMoveTarget(target, inside), MoveRefusal::kSourceInsideTarget);
  // A trailing separator on the target still puts the source inside it.
  EXPECT_EQ(CheckMoveTarget(target + "\\", target + "\\same.tmp"), MoveRefusal::kSourceInsideTarget);
  EXPECT_EQ(CheckMoveTarget(target, kept), MoveRefusal::kNone);
  EXPECT_FALSE(MoveFileInto(kept, ""));
  EXPECT_FALSE(MoveFileInto(inside, target));
  EXPECT_TRUE(sys::FileExists(kept));
  EXPECT_TRUE(sys::FileExists(inside));
  EXPECT_FALSE(sys::FileExists("C:\\kept.tmp"));
  // A source that does not exist fails.
  EXPECT_FALSE(MoveFileInto(work.Path() + "\\vanished.tmp", target));
}

TEST(MoveFileInto, ASourceThatCannotBeDeletedStaysAndLeavesNoCopy) {
  TempFolder work;
  std::string target = work.MakeFolder("target");
  std::string locked = work.Write("locked.tmp", "locked");
  // Sharing only reads stops the file from being deleted while this handle is open, so the move's
  // delete step fails.
  HANDLE open = CreateFileW(sys::Widen(locked).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(MoveFileInto(locked, target));
  CloseHandle(open);
  EXPECT_TRUE(sys::FileExists(locked));
  // Any copy made before the delete failed must be gone, leaving the target empty.
  EXPECT_TRUE(sys::ListFolder(target).empty());
}

TEST(RecycleFile, SendsTheFileToTheRecycleBin) {
  TempFolder work;
  std::string file = work.Write("recycle me.tmp", "into the bin");
  ASSERT_TRUE(RecycleFile(file));
  EXPECT_FALSE(sys::FileExists(file));
  EXPECT_FALSE(RecycleFile(file)) << "a file that is gone is not recycled again";
  EXPECT_FALSE(RecycleFile(""));
}

// The removal on its worker removes exactly the snapshot's files and reports each one.
TEST(JunkRemoval, RemovesExactlyTheGivenRowsAndLeavesTheRestOfTheDrive) {
  TempFolder tree;
  cleantest::JunkTree junk(tree);
  std::string target = tree.MakeFolder("moved");
  std::vector<RemovalItem> items = {
      {tree.Path() + "\\a.tmp", 1},
      {tree.Path() + "\\sub\\deeper\\B.BAK", 2},
      {tree.Path() + "\\readonly.tmp", 3},  // deletion fails on a read-only file
      {tree.Path() + "\\vanished.tmp", 4},
  };
  // The whole C: drive is listed before and after, to prove that the two deleted files are the
  // only change.
  auto before = Listing("C:\\");
  ui::UiThreadQueue queue;
  JunkRemoval removal(queue);
  std::map<intptr_t, bool> results;
  bool finished = false;
  removal.OnRemoved = [&](const std::vector<std::pair<intptr_t, bool>>& batch) {
    for (auto& [key, ok] : batch) results[key] = ok;
  };
  removal.OnFinished = [&] { finished = true; };
  ASSERT_TRUE(removal.Start(items, RemovalMode::kDelete, ""));
  ASSERT_TRUE(uitest::PumpUntil([&] { return finished; }));
  // Key 3 fails because the read-only file is not deleted, and key 4 fails because its file never
  // existed.
  EXPECT_EQ(results, (std::map<intptr_t, bool>{{1, true}, {2, true}, {3, false}, {4, false}}));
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
  ASSERT_TRUE(removal.Start({{again, 5}, {other, 6}}, RemovalMode::kMove, target));
  // Both callbacks must have run by the time Wait returns, since the checks below read their
  // results without pumping the queue.
  removal.Wait();
  EXPECT_TRUE(finished);
  EXPECT_EQ(results, (std::map<intptr_t, bool>{{5, true}, {6, true}}));
  EXPECT_EQ(sys::ReadFileBytes(target + "\\a.tmp").value_or(""), "again");
  // The second a.tmp gets (2) because the first already took the plain name.
  EXPECT_EQ(sys::ReadFileBytes(target + "\\a (2).tmp").value_or(""), "other");
}

}  // namespace
}  // namespace cleanmanager
