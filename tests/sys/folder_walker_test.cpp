/*
 * Tests sys::FolderWalker, which walks a folder tree depth first and calls a callback for each
 * entry. The callback's WalkStep answer either continues, skips a folder's contents or stops the
 * walk. A fixture builds files under a temporary root, and Visit records each visited path
 * relative to that root. The tests cover visiting order, reuse of one walker, the facts an entry
 * reports, skip and stop, paths beyond MAX_PATH, symbolic links that are followed only with
 * LinkPolicy::kFollow, and MaskSet matching on lowered names.
 */
#include "sys/folder_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/exact_entries.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"
#include "sys/wildcard.h"

namespace {

class FolderWalkerTest : public ::testing::Test {
 protected:
  void Write(const std::string& relative, std::string_view bytes = "x") {
    // Parent folders are created first, so a path several levels deep can be written in one call.
    // An ASSERT inside a helper returns only from the helper, so the test itself keeps running
    // after a failure.
    ASSERT_TRUE(sys::ForceDirectories(sys::ExtractFilePath(root_ + relative)));
    ASSERT_TRUE(sys::WriteFileBytes(root_ + relative, bytes));
  }

  // Paths below root_ in visiting order.
  std::vector<std::string> Visit(sys::FolderWalker& walker, const std::string& folder,
                                 std::function<sys::WalkStep(const sys::WalkEntry&)> step = {}) {
    std::vector<std::string> seen;
    walker.Walk(folder, [&](const sys::WalkEntry& entry) {
      // Cutting off root_'s length assumes every path starts with root_ exactly, trailing
      // backslash included. The walk below of the root without its backslash relies on the walker
      // still producing paths in this form.
      seen.push_back(entry.Path().substr(root_.size()));
      // An empty step function means continue everywhere.
      return step ? step(entry) : sys::WalkStep::kContinue;
    });
    return seen;
  }

  testing_support::TempFolder temp_;
  // Declared after temp_, so temp_ is built first, because members initialise in declaration
  // order.
  std::string root_ = temp_.Path() + "\\";
};

TEST_F(FolderWalkerTest, EveryEntryOnceWithEachFoldersContentsRightAfterIt) {
  for (const char* file : {"a.txt", "b\\c.log", "b\\d\\e.tmp", "b\\d\\f.tmp", "g\\h.txt", "b\\i.txt"}) Write(file);
  // An empty folder must still be visited itself.
  ASSERT_TRUE(sys::CreateDirectory(root_ + "empty"));
  sys::FolderWalker walker;
  std::vector<std::string> seen = Visit(walker, root_);

  // The sorted copy checks the set of entries, duplicates included, whatever order siblings come
  // in.
  std::vector<std::string> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a.txt", "b", "b\\c.log", "b\\d", "b\\d\\e.tmp", "b\\d\\f.tmp",
                                              "b\\i.txt", "empty", "g", "g\\h.txt"}));
  // Depth first: everything below a folder comes right after it, before its next sibling.
  for (const char* folder : {"b", "b\\d", "g"}) {
    // For each folder, the number of paths carrying its prefix tells how many following positions
    // must all belong to it. For example, b has five descendants (c.log, d, d\e.tmp, d\f.tmp and
    // i.txt), so the five entries right after b must all start with "b\".
    auto at = std::find(seen.begin(), seen.end(), folder) - seen.begin();
    std::string prefix = std::string(folder) + "\\";
    size_t below = std::count_if(seen.begin(), seen.end(), [&](auto& p) { return p.starts_with(prefix); });
    for (size_t i = 1; i <= below; ++i) EXPECT_TRUE(seen[at + i].starts_with(prefix)) << folder << " " << seen[at + i];
  }

  // The walker is reused: a second walk sees the same.
  EXPECT_EQ(Visit(walker, root_.substr(0, root_.size() - 1)), seen);  // without the trailing backslash too
}

TEST_F(FolderWalkerTest, EntryFacts) {
  // 70000 bytes is more than 65535, so the reported size must go beyond 16 bits.
  Write("Sub\\Data.BIN", std::string(70000, 'x'));
  // A folder whose name ends in a dot is listed as itself, not as its sibling without the dot.
  ASSERT_TRUE(CreateDirectoryW(sys::ExactForm(root_ + "Sub.").c_str(), nullptr));
  ASSERT_TRUE(testing_support::WriteExact(root_ + "Sub.\\dotted.txt", ""));
  Write("hidden.sys", "");
  std::wstring hidden = sys::Widen(root_ + "hidden.sys");
  ASSERT_TRUE(
      SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
  sys::FolderWalker walker;
  // Keyed by name: size, attributes, depth, lowered name and folder.
  std::map<std::string, std::tuple<uint64_t, DWORD, int, std::wstring, std::wstring>> facts;
  walker.Walk(root_, [&](const sys::WalkEntry& entry) {
    facts[sys::Narrow(entry.Name())] = {entry.Size(), entry.Attributes(), entry.Depth(),
                                        std::wstring(entry.LowerName()), std::wstring(entry.Folder())};
    EXPECT_EQ(entry.FullPath(), std::wstring(entry.Folder()) + std::wstring(entry.Name()));
    // The identity the listing gives is the entry's own and its folder's.
    sys::UniqueHandle self(CreateFileW(sys::ExactForm(entry.Path()).c_str(), FILE_READ_ATTRIBUTES, 7, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    sys::UniqueHandle folder(CreateFileW(sys::ExactForm(sys::Narrow(entry.Folder())).c_str(), FILE_READ_ATTRIBUTES, 7,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    EXPECT_EQ(entry.FileId(), sys::FileIdOf(self.Get())) << entry.Path();
    EXPECT_EQ(entry.FolderId(), sys::FileIdOf(folder.Get())) << entry.Path();
    EXPECT_EQ(entry.VolumeSerial(), sys::VolumeSerialOf(self.Get()));
    EXPECT_NE(entry.FileId(), 0u);
    return sys::WalkStep::kContinue;
  });
  // Five entries: Sub, Data.BIN, Sub., dotted.txt and hidden.sys.
  ASSERT_EQ(facts.size(), 5u);
  EXPECT_EQ(std::get<4>(facts["dotted.txt"]), sys::Widen(root_ + "Sub.\\"));
  auto [size, attributes, depth, lower, folder] = facts["Data.BIN"];
  EXPECT_EQ(size, 70000u);
  // Depth counts from 0 for entries directly in the walked folder, so Data.BIN inside Sub is 1.
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(lower, L"data.bin");
  EXPECT_EQ(folder, sys::Widen(root_ + "Sub\\"));
  EXPECT_TRUE(std::get<1>(facts["Sub"]) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(std::get<2>(facts["Sub"]), 0);
  // Hidden and system files are listed like any other.
  EXPECT_TRUE(std::get<1>(facts["hidden.sys"]) & FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(std::get<0>(facts["hidden.sys"]), 0u);
  // The attributes are reset before cleanup, and RemoveBelowExactly empties the root, including
  // the folder whose name ends in a dot.
  SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
  testing_support::RemoveBelowExactly(root_);
}

TEST_F(FolderWalkerTest, SkipLeavesAFolderOutAndStopEndsTheWalk) {
  for (const char* file : {"keep\\1.txt", "skip\\2.txt", "skip\\deeper\\3.txt"}) Write(file);
  sys::FolderWalker walker;
  std::vector<std::string> seen = Visit(walker, root_, [](const sys::WalkEntry& entry) {
    return entry.Name() == L"skip" ? sys::WalkStep::kSkip : sys::WalkStep::kContinue;
  });
  std::sort(seen.begin(), seen.end());
  // skip itself is reported, because the callback sees it before answering kSkip, but nothing
  // under it is.
  EXPECT_EQ(seen, (std::vector<std::string>{"keep", "keep\\1.txt", "skip"}));

  int visits = 0;
  // Walk returns false when the callback stops it, and the kStop on the first entry ends the walk
  // after one visit.
  EXPECT_FALSE(walker.Walk(root_, [&](const sys::WalkEntry&) {
    ++visits;
    return sys::WalkStep::kStop;
  }));
  EXPECT_EQ(visits, 1);

  // A folder that cannot be listed yields nothing.
  visits = 0;
  // A folder that cannot be listed counts as a finished walk: Walk returns true after no visits.
  EXPECT_TRUE(walker.Walk(root_ + "missing", [&](const sys::WalkEntry&) {
    ++visits;
    return sys::WalkStep::kContinue;
  }));
  EXPECT_EQ(visits, 0);
}

TEST_F(FolderWalkerTest, PathsLongerThanMaxPath) {
  std::string deep;
  // Twelve levels of 30-character names plus their backslashes add 372 characters, so the full
  // path is longer than MAX_PATH (260) whatever the length of the temporary root.
  for (int i = 0; i < 12; ++i) deep += std::string(30, static_cast<char>('a' + i)) + "\\";
  ASSERT_GT(root_.size() + deep.size(), static_cast<size_t>(MAX_PATH));
  std::wstring path = L"\\\\?\\" + sys::Widen(root_);
  for (const std::string& part : sys::SplitText(deep, '\\')) {
    if (part.empty()) continue;
    path += sys::Widen(part) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  }
  HANDLE file = CreateFileW((path + L"end.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  sys::FolderWalker walker;
  std::string found;
  walker.Walk(root_, [&](const sys::WalkEntry& entry) {
    if (entry.Name() == L"end.txt") found = entry.Path();
    return sys::WalkStep::kContinue;
  });
  // The walker reports the long path in ordinary form, without the prefix.
  EXPECT_EQ(found, root_ + deep + "end.txt");

  // Removed from the inside out through the long form.
  DeleteFileW((path + L"end.txt").c_str());
  // The loop stops when only the 4-character prefix and root_ are left. Each pass removes the
  // innermost folder, then drops its trailing backslash and cuts back to the previous one, so
  // "...\ll\" becomes "...\".
  while (path.size() > 4 + root_.size()) {
    RemoveDirectoryW(path.c_str());
    path.pop_back();
    path.resize(path.rfind(L'\\') + 1);
  }
}

// A host symbolic link staged inside the prefix by the build: links/link -> real, real/inside.txt.
std::string LinkFixture() { return sys::ExtractFilePath(sys::ModuleFileName()) + "sys_fixtures\\links\\"; }

// Without following, link shows up with the reparse-point and directory attributes but is not
// entered, giving three entries: link, real and real\inside.txt. With kFollow, link\inside.txt is
// added, making four.
TEST(FolderWalkerLinks, LinksAreReportedButNotFollowedUnlessAsked) {
  std::string fixture = LinkFixture();
  ASSERT_TRUE(sys::DirectoryExists(fixture + "real")) << fixture;
  std::map<std::string, DWORD> seen;
  auto record = [&](const sys::WalkEntry& entry) {
    seen[entry.Path().substr(fixture.size())] = entry.Attributes();
    return sys::WalkStep::kContinue;
  };

  sys::FolderWalker walker;
  walker.Walk(fixture, record);
  ASSERT_TRUE(seen.count("link"));
  EXPECT_TRUE(seen["link"] & FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_TRUE(seen["link"] & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(seen.count("real\\inside.txt"));
  EXPECT_FALSE(seen.count("link\\inside.txt"));
  EXPECT_EQ(seen.size(), 3u);

  seen.clear();
  sys::FolderWalker following(sys::LinkPolicy::kFollow);
  following.Walk(fixture, record);
  EXPECT_TRUE(seen.count("link\\inside.txt"));
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FolderWalkerTest, MasksOnTheLowerCasedNames) {
  for (const char* file : {"A.TMP", "b.Log", "sub\\~WRL0001.tmp", "sub\\keep.txt", "thumbs.db"}) Write(file);
  // Match returns the index of the first matching mask, or -1 when none matches. Names are lowered
  // first, so A.TMP matches *.tmp, and ~WRL0001.tmp hits *.tmp at index 0 before ~*.* is tried.
  sys::MaskSet masks({"*.tmp", "*.log", "~*.*", "thumbs.db"});
  std::map<std::string, int> hits;
  sys::FolderWalker walker;
  walker.Walk(root_, [&](const sys::WalkEntry& entry) {
    if (!entry.IsFolder()) hits[sys::Narrow(entry.Name())] = masks.Match(entry.LowerName());
    return sys::WalkStep::kContinue;
  });
  EXPECT_EQ(hits, (std::map<std::string, int>{
                      {"A.TMP", 0}, {"b.Log", 1}, {"~WRL0001.tmp", 0}, {"keep.txt", -1}, {"thumbs.db", 3}}));
}

}  // namespace
