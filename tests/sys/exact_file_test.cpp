/*
 * Checks exact-name file access. ExactForm and PlainFormKeepsPath cover path spelling. ExactFile
 * opens a listed or present entry and checks it against the disk before acting. HeldFolders keeps
 * parent folders from being renamed, and RecycleExactFile and QueryRealFolder are also covered.
 * Most tests write files in a TempFolder, take FileRecords with Listed, change the disk, and
 * expect Check to name the change. Hostile() holds links and awkward names whose files must
 * survive every test.
 */
#include "sys/exact_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/exact_entries.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"

namespace {

using testing_support::ExistsExact;
using testing_support::Listed;
using testing_support::ReadExact;
using testing_support::TempFolder;
using testing_support::WriteExact;

// The prepared tree for the sys tests; callers append sub-paths to it directly.
std::string Hostile() { return testing_support::HostileTree("sys"); }

TEST(ExactForm, FullPathsOnlyInTheLongForm) {
  struct Case {
    const char* path;
    const wchar_t* exact;
  } cases[] = {
      {"C:\\x\\name.", L"\\\\?\\C:\\x\\name."},
      {"c:/x/./y/../con.tmp ", L"\\\\?\\c:\\x\\con.tmp "},
      {"C:\\", L"\\\\?\\C:\\"},
      {"d:\\", L"\\\\?\\d:\\"},
      {"\\\\server\\share\\a", L"\\\\?\\UNC\\server\\share\\a"},
      {"\\\\.\\C:\\windows", L"\\\\?\\C:\\windows"},
      {"\\\\?\\C:\\kept..", L"\\\\?\\C:\\kept.."},
      {"C:x", L""},
      {"\\x", L""},
      {"x", L""},
      {"relative\\name", L""},
      {"C:\\..", L""},
      {"", L""},
  };
  // Full paths are normalized (slashes, "." and "..") and take the long form; trailing blanks
  // stay, and "\\.\" becomes "\\?\". Anything that is not a full path gives an empty string, as
  // does "C:\.." which climbs above the root.
  for (const Case& c : cases) EXPECT_EQ(sys::ExactForm(c.path), c.exact) << c.path;

  struct Plain {
    std::string path;
    bool keeps;
  } plain[] = {
      {"C:\\a\\b.tmp", true},      {"\\\\srv\\share\\b.tmp", true},
      {"C:\\a\\b.txt.", false},    {"C:\\a\\b.txt ", false},
      {"C:\\a.\\b.tmp", false},    {"C:\\a\\con.tmp", false},
      {"C:\\a\\a*b.tmp", false},   {"C:\\a/b.tmp", false},
      {"\\\\?\\C:\\a.tmp", false}, {"C:\\" + std::string(300, 'n'), false},
  };
  // PlainFormKeepsPath is true only for an ordinary full path. Trailing dots or blanks, a
  // dot-ended folder, a device name, a wildcard, a forward slash, the long form and a path over
  // MAX_PATH all make it false.
  for (const Plain& p : plain) EXPECT_EQ(sys::PlainFormKeepsPath(p.path), p.keeps) << p.path;
}

// Each entry is opened by its exact name and checked against what the listing showed.
TEST(ExactFile, ChecksTheListedEntryAndActsOnItAlone) {
  TempFolder work;
  std::string folder = work.Path() + "\\";
  ASSERT_TRUE(WriteExact(folder + "important.txt", "IMPORTANT DATA"));
  // An empty "important.txt." sits beside the real data, so an action on the dotted name must
  // leave "important.txt" alone.
  ASSERT_TRUE(WriteExact(folder + "important.txt.", ""));
  ASSERT_TRUE(WriteExact(folder + "con.tmp", "device name"));
  ASSERT_TRUE(WriteExact(folder + "grows.log", ""));
  ASSERT_TRUE(WriteExact(folder + "touched.log", "same size"));
  ASSERT_TRUE(WriteExact(folder + "becomes folder.tmp", "x"));
  ASSERT_TRUE(WriteExact(folder + "replaced.log", "found"));
  // The records are taken now; every change made below is what Check must detect.
  sys::FileRecord dotted = Listed(work.Path(), "important.txt.");
  sys::FileRecord device = Listed(work.Path(), "con.tmp");
  sys::FileRecord grows = Listed(work.Path(), "grows.log");
  sys::FileRecord touched = Listed(work.Path(), "touched.log");
  sys::FileRecord folderNow = Listed(work.Path(), "becomes folder.tmp");
  sys::FileRecord replaced = Listed(work.Path(), "replaced.log");
  // Sizes of 0 and 11 ("device name") show the listing read the dotted file and the file named
  // con.tmp, not the plain sibling or the device.
  ASSERT_EQ(dotted.size, 0u);
  ASSERT_EQ(device.size, 11u);

  // grows.log goes from 0 to 8 bytes.
  WriteExact(folder + "grows.log", "new data");
  {
    sys::UniqueHandle file(CreateFileW(sys::ExactForm(folder + "touched.log").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME later = touched.lastWrite;
    // Adding 1 to the high word moves the time by 2^32 × 100 ns, about 429 seconds, while the size
    // stays the same.
    later.dwHighDateTime += 1;
    ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &later));
  }
  // A folder now stands under the file's name.
  DeleteFileW(sys::ExactForm(folder + "becomes folder.tmp").c_str());
  CreateDirectoryW(sys::ExactForm(folder + "becomes folder.tmp").c_str(), nullptr);
  // Another file of the same name, size and time.
  ASSERT_TRUE(MoveFileW(sys::Widen(folder + "replaced.log").c_str(), sys::Widen(folder + "aside.log").c_str()));
  // "decoy" is 5 bytes like "found", and its time is set to the listed one below, so only the
  // file's identity differs.
  ASSERT_TRUE(WriteExact(folder + "replaced.log", "decoy"));
  {
    sys::UniqueHandle file(CreateFileW(sys::ExactForm(folder + "replaced.log").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &replaced.lastWrite));
  }
  sys::FileRecord unlisted = replaced;
  // A record with file id 0 matches no file and is reported as replaced.
  unlisted.fileId = 0;

  struct Case {
    sys::FileRecord record;
    sys::EntryCheck check;
  } cases[] = {
      {dotted, sys::EntryCheck::kSame},
      {device, sys::EntryCheck::kSame},
      {grows, sys::EntryCheck::kChanged},
      {touched, sys::EntryCheck::kChanged},
      {folderNow, sys::EntryCheck::kFolder},
      {replaced, sys::EntryCheck::kReplaced},
      {unlisted, sys::EntryCheck::kReplaced},
      {{folder, "vanished.tmp"}, sys::EntryCheck::kGone},
      {{"relative\\", "x.tmp"}, sys::EntryCheck::kBadName},
      {Listed(Hostile() + "names", "a*b.tmp"), sys::EntryCheck::kBadName},
      {Listed(Hostile() + "names", "g\\h.tmp"), sys::EntryCheck::kBadName},
      {Listed(Hostile() + "links", "link_file.tmp"), sys::EntryCheck::kLink},
      {Listed(Hostile() + "links", "link_zero.dat"), sys::EntryCheck::kLink},
      {Listed(Hostile() + "links", "same.txt."), sys::EntryCheck::kLink},
      {Listed(Hostile() + "through\\lnk\\sub", "doc.txt"), sys::EntryCheck::kLink},
      {Listed(Hostile() + "through\\real\\sub", "doc.txt"), sys::EntryCheck::kSame},
  };
  for (const Case& c : cases) {
    // A fresh ExactFile is opened for each case; Check reports how the entry compares to its
    // record.
    EXPECT_EQ(sys::ExactFile::Open(c.record).Check(), c.check) << c.record.Path();
    // Refused entries keep their handle closed: nothing can act on them.
    if (c.check != sys::EntryCheck::kSame) {
      // Opened a second time, every refused case yields no handle.
      EXPECT_FALSE(sys::ExactFile::Open(c.record).Handle());
    }
  }
  // A link cannot even be turned into a record.
  EXPECT_FALSE(sys::FileRecord::Of(Hostile() + "links\\link_file.tmp")) << "a link is no file of its own";
  // Past MAX_PATH, to a file outside every drive at the host path that equals the link's own.
  std::string outside = sys::ReadFileBytes(Hostile() + "outside.txt").value_or("");
  // The path read from outside.txt must exceed MAX_PATH for the case to reach long paths.
  ASSERT_GT(outside.size(), size_t{MAX_PATH});
  EXPECT_EQ(sys::ExactFile::Open(Listed(sys::ExtractFilePath(outside), sys::ExtractFileName(outside))).Check(),
            sys::EntryCheck::kLink);
  EXPECT_FALSE(sys::FileRecord::Of(outside));

  // Deleting through the checked entries removes only the dotted file and the con.tmp file; the
  // lines after confirm that everything beside them survives.
  ASSERT_TRUE(sys::ExactFile::Open(dotted).Delete());
  ASSERT_TRUE(sys::ExactFile::Open(device).Delete());
  EXPECT_FALSE(ExistsExact(folder + "important.txt."));
  EXPECT_FALSE(ExistsExact(folder + "con.tmp"));
  EXPECT_EQ(ReadExact(folder + "important.txt").value_or(""), "IMPORTANT DATA");
  EXPECT_EQ(ReadExact(folder + "replaced.log").value_or(""), "decoy");
  EXPECT_EQ(sys::ReadFileBytes(Hostile() + "keep\\a.tmp").value_or(""), "must survive: keep a\n");
  EXPECT_EQ(sys::ReadFileBytes(Hostile() + "links\\same.txt").value_or(""), "must survive: same\n");
  EXPECT_EQ(ReadExact(outside).value_or(""), "must survive: outside the prefix\n");
}

// While a listed file is acted on, it and every folder leading to it are held: no other handle can
// rename them. Its folder is checked to be the one it was listed in.
TEST(ExactFile, HoldsTheFileAndItsFoldersWhileItActs) {
  TempFolder work;
  std::string outer = work.MakeFolder("outer"), inner = work.MakeFolder("outer\\inner");
  ASSERT_TRUE(WriteExact(inner + "\\a.tmp", "a"));
  ASSERT_TRUE(WriteExact(inner + "\\b.tmp", "b"));
  // Returns false when the rename is refused. A rename that succeeds is undone at once so later
  // steps see the same tree.
  auto renames = [](const std::string& path) {
    if (!MoveFileW(sys::Widen(path).c_str(), sys::Widen(path + ".x").c_str())) return false;
    EXPECT_TRUE(MoveFileW(sys::Widen(path + ".x").c_str(), sys::Widen(path).c_str()));
    return true;
  };
  sys::FileRecord a = Listed(inner, "a.tmp"), b = Listed(inner, "b.tmp");
  {
    // One HeldFolders is shared by every Open in the run, so the folders stay held across files
    // until Release.
    sys::HeldFolders folders;
    sys::ExactFile file = sys::ExactFile::Open(a, folders);
    ASSERT_TRUE(file);
    for (const std::string& path : {inner + "\\a.tmp", inner, outer}) EXPECT_FALSE(renames(path)) << path;
    // The error left by the last refused rename, the outer folder's, must be a sharing violation.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ASSERT_TRUE(file.Delete());
    // The folders stay held for the next file of the run.
    EXPECT_FALSE(renames(outer));
    EXPECT_TRUE(sys::ExactFile::Open(b, folders));
    folders.Release();
    // After Release, the outer folder can be renamed again.
    EXPECT_TRUE(renames(outer));
  }
  // A folder of the listed one's name is not the listed folder.
  ASSERT_TRUE(MoveFileW(sys::Widen(inner).c_str(), sys::Widen(outer + "\\aside").c_str()));
  ASSERT_TRUE(CreateDirectoryW(sys::Widen(inner).c_str(), nullptr));
  ASSERT_TRUE(MoveFileW(sys::Widen(outer + "\\aside\\b.tmp").c_str(), sys::Widen(inner + "\\b.tmp").c_str()));
  sys::HeldFolders folders;
  EXPECT_EQ(sys::ExactFile::Open(b, folders).Check(), sys::EntryCheck::kReplaced);
  EXPECT_TRUE(renames(outer)) << "a folder that does not match is let go, with those above it";
}

// Short (8.3) components are the folders their long forms name, not links.
TEST(ExactFile, ShortNamesAreNoLinks) {
  TempFolder work;
  std::string longFolder = work.MakeFolder("Long Folder Name\\Another Long Name");
  ASSERT_TRUE(WriteExact(longFolder + "\\file.tmp", "x"));
  std::string shortFolder = testing_support::ShortSpelling(longFolder);
  // An empty short spelling stops the test, since 8.3 names are needed on the volume.
  ASSERT_FALSE(shortFolder.empty()) << longFolder;
  // Both the plain and the long-prefixed short spelling must resolve without counting as links.
  for (std::string spelling : {shortFolder, "\\\\?\\" + shortFolder}) {
    std::optional<sys::RealFolder> real = sys::QueryRealFolder(spelling);
    ASSERT_TRUE(real) << spelling;
    EXPECT_FALSE(real->throughLink) << spelling;
    EXPECT_TRUE(sys::FileRecord::Of(spelling + "\\file.tmp")) << spelling;
  }
  EXPECT_EQ(sys::ExactFile::Open(Listed(shortFolder, "file.tmp")).Check(), sys::EntryCheck::kSame);
  EXPECT_EQ(sys::ExactFile::OpenPresent(shortFolder + "\\file.tmp").Check(), sys::EntryCheck::kSame);
}

TEST(ExactFile, MovesAndCopiesWithoutReplacingAnything) {
  TempFolder work;
  std::string folder = work.Path() + "\\";
  WriteExact(folder + "notes.txt", "IMPORTANT NOTES");
  // A file whose name ends in a blank, beside "notes.txt", is the one moved below.
  WriteExact(folder + "notes.txt ", "blank-ended");
  WriteExact(folder + "taken.tmp", "already there");
  std::string source = folder + "notes.txt ";

  sys::ExactFile file = sys::ExactFile::Open(*sys::FileRecord::Of(source));
  // Moving onto an existing entry fails with ERROR_ALREADY_EXISTS, and copying onto it leaves its
  // bytes as they were.
  EXPECT_FALSE(file.MoveTo(folder + "taken.tmp"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(file.CopyTo(folder + "taken.tmp"));
  EXPECT_EQ(ReadExact(folder + "taken.tmp").value_or(""), "already there");
  ASSERT_TRUE(file.MoveTo(folder + "moved.tmp"));
  EXPECT_FALSE(ExistsExact(source));
  // The blank-ended file moved, and its plain-named sibling kept its contents.
  EXPECT_EQ(ReadExact(folder + "moved.tmp").value_or(""), "blank-ended");
  EXPECT_EQ(ReadExact(folder + "notes.txt").value_or(""), "IMPORTANT NOTES");

  // A copy keeps the bytes, the last-write time and the attributes.
  SetFileAttributesW(sys::ExactForm(folder + "notes.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  sys::FileRecord record = *sys::FileRecord::Of(folder + "notes.txt");
  sys::ExactFile reading = sys::ExactFile::Open(record, true);
  ASSERT_TRUE(reading.CopyTo(folder + "copy.txt"));
  std::optional<sys::FileRecord> copy = sys::FileRecord::Of(folder + "copy.txt");
  ASSERT_TRUE(copy);
  // The copy matches the source in size, last-write time and the hidden attribute.
  EXPECT_EQ(copy->size, record.size);
  EXPECT_EQ(CompareFileTime(&copy->lastWrite, &record.lastWrite), 0);
  EXPECT_EQ(copy->attributes & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(ReadExact(folder + "copy.txt").value_or(""), "IMPORTANT NOTES");
  SetFileAttributesW(sys::ExactForm(folder + "notes.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(sys::ExactForm(folder + "copy.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An entry held by its path alone: checked as a listed one is, folders only when asked for, and its
// attributes set through the same handle.
TEST(ExactFile, AnEntryOpenedByItsPathIsCheckedAsAListedOne) {
  TempFolder work;
  std::string folder = work.Path() + "\\";
  ASSERT_TRUE(WriteExact(folder + "entry.lnk", "shortcut"));
  ASSERT_TRUE(WriteExact(folder + "entry.lnk.", "dotted"));
  ASSERT_TRUE(CreateDirectoryW(sys::ExactForm(folder + "sub").c_str(), nullptr));
  using Kinds = sys::EntryKinds;
  struct Case {
    std::string path;
    Kinds kinds;
    sys::EntryCheck check;
  } cases[] = {
      {folder + "entry.lnk.", Kinds::kFiles, sys::EntryCheck::kSame},
      {folder + "sub", Kinds::kFiles, sys::EntryCheck::kFolder},
      {folder + "sub", Kinds::kFilesAndFolders, sys::EntryCheck::kSame},
      {folder + "gone.lnk", Kinds::kFiles, sys::EntryCheck::kGone},
      {"entry.lnk", Kinds::kFiles, sys::EntryCheck::kBadName},
      {"C:\\", Kinds::kFilesAndFolders, sys::EntryCheck::kBadName},
      {Hostile() + "links\\link_file.tmp", Kinds::kFiles, sys::EntryCheck::kLink},
      {Hostile() + "through\\lnk\\sub\\doc.txt", Kinds::kFiles, sys::EntryCheck::kLink},
      {Hostile() + "links\\same.txt.", Kinds::kFilesAndFolders, sys::EntryCheck::kLink},
  };
  for (const Case& c : cases) {
    sys::ExactFile entry = sys::ExactFile::OpenPresent(c.path, c.kinds);
    EXPECT_EQ(entry.Check(), c.check) << c.path;
    // A handle is kept only for an entry that checks as kSame.
    EXPECT_EQ(entry.Handle() != nullptr, c.check == sys::EntryCheck::kSame) << c.path;
  }

  sys::ExactFile dotted = sys::ExactFile::OpenPresent(folder + "entry.lnk.");
  // Attributes are set through the open handle of the dotted entry, not by a path.
  ASSERT_TRUE(dotted.SetAttributes(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(sys::ExactForm(folder + "entry.lnk.").c_str()) & ~FILE_ATTRIBUTE_ARCHIVE,
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  // Delete fails while the entry is read-only.
  EXPECT_FALSE(dotted.Delete()) << "a read-only file stays";
  dotted = sys::ExactFile::OpenPresent(folder + "entry.lnk.");
  ASSERT_TRUE(dotted.SetAttributes(FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(dotted.Delete());
  EXPECT_FALSE(ExistsExact(folder + "entry.lnk."));
  EXPECT_EQ(ReadExact(folder + "entry.lnk").value_or(""), "shortcut");

  // A folder entry is renamed through its handle, never over another entry.
  sys::ExactFile sub = sys::ExactFile::OpenPresent(folder + "sub", Kinds::kFilesAndFolders);
  // A folder cannot be moved onto an existing file's name; moving it to a free name succeeds.
  EXPECT_FALSE(sub.MoveTo(folder + "entry.lnk"));
  ASSERT_TRUE(sub.MoveTo(folder + "renamed"));
  EXPECT_TRUE(sys::DirectoryExists(folder + "renamed"));
  EXPECT_FALSE(ExistsExact(folder + "sub"));
  EXPECT_TRUE(RemoveDirectoryW(sys::ExactForm(folder + "renamed").c_str()));
}

// The entry named exactly: "name." is not "name", and its other attributes stay as they are set.
TEST(ExactEntry, AttributesOfTheEntryNamedExactly) {
  TempFolder temp;
  std::string plain = temp.Write("name", "plain"), dotted = temp.Path() + "\\name.";
  // The dotted entry is created through its ExactForm spelling.
  HANDLE file = CreateFileW(sys::ExactForm(dotted).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  const DWORD kReadOnlyHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(sys::SetEntryAttributes(dotted, kReadOnlyHidden));
  auto visible = [](std::optional<DWORD> attributes) {
    return attributes ? *attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE) : INVALID_FILE_ATTRIBUTES;
  };
  EXPECT_EQ(visible(sys::EntryAttributes(dotted)), kReadOnlyHidden);
  EXPECT_EQ(visible(sys::EntryAttributes(plain)), 0u);
  ASSERT_TRUE(sys::SetEntryAttributes(dotted, 0));
  EXPECT_EQ(visible(sys::EntryAttributes(dotted)), 0u);
  // The dotted entry is deleted through an entry opened by its path; "name" keeps its contents.
  EXPECT_TRUE(sys::ExactFile::OpenPresent(dotted).Delete());
  EXPECT_FALSE(sys::EntryAttributes(dotted));
  EXPECT_EQ(sys::ReadFileBytes(plain), "plain");
  EXPECT_FALSE(sys::SetEntryAttributes(dotted, FILE_ATTRIBUTE_HIDDEN));
  // A bare name yields no attributes.
  EXPECT_FALSE(sys::EntryAttributes("name")) << "only a full path names an entry";

  std::string folder = temp.MakeFolder("sub");
  ASSERT_TRUE(sys::SetEntryAttributes(folder, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(visible(sys::EntryAttributes(folder)),
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
}

// Through a link, never on what it leads to.
TEST(ExactEntry, ALinksAttributesAreItsOwn) {
  std::string fixture = sys::ExtractFilePath(sys::ModuleFileName()) + "sys_fixtures\\links\\";
  // Both the link and its target must exist in the fixture.
  std::optional<DWORD> link = sys::EntryAttributes(fixture + "link"), real = sys::EntryAttributes(fixture + "real");
  ASSERT_TRUE(link && real);
  EXPECT_TRUE(*link & FILE_ATTRIBUTE_REPARSE_POINT);
  // The hidden flag is removed again only if adding it succeeded; the target's attributes must
  // stay equal in either case.
  if (sys::SetEntryAttributes(fixture + "link", *link | FILE_ATTRIBUTE_HIDDEN)) {
    EXPECT_TRUE(sys::SetEntryAttributes(fixture + "link", *link));
  }
  EXPECT_EQ(sys::EntryAttributes(fixture + "real"), real);
}

TEST(RecycleExactFile, OnlyNamesTheShellReadsAsTheEntry) {
  TempFolder work;
  std::string folder = work.Path() + "\\";
  WriteExact(folder + "bin me.tmp", "to the bin");
  WriteExact(folder + "important.txt", "IMPORTANT DATA");
  WriteExact(folder + "important.txt.", "");
  std::string deep = folder;
  std::vector<std::string> levels;
  // Each level adds 41 characters until the path reaches at least 560, well past MAX_PATH, and
  // each level is kept for removal.
  while (deep.size() < 560) {
    deep += std::string(40, 'd') + "\\";
    levels.push_back(deep);
    CreateDirectoryW(sys::ExactForm(deep).c_str(), nullptr);
  }
  WriteExact(deep + "deep.tmp", "deep");

  ASSERT_TRUE(sys::FileRecord::Of(deep + "deep.tmp")) << "a long path is opened and checked";
  sys::EntryCheck check = sys::EntryCheck::kGone;
  // An ordinary file is recycled, and its check reports kSame.
  EXPECT_EQ(sys::RecycleExactFile(*sys::FileRecord::Of(folder + "bin me.tmp"), &check), sys::RecycleResult::kRecycled);
  EXPECT_EQ(check, sys::EntryCheck::kSame);
  EXPECT_FALSE(ExistsExact(folder + "bin me.tmp"));
  // A name ending in a dot and a path this long are refused as names, and both files stay on disk.
  EXPECT_EQ(sys::RecycleExactFile(*sys::FileRecord::Of(folder + "important.txt.")), sys::RecycleResult::kNameRefused);
  EXPECT_EQ(sys::RecycleExactFile(*sys::FileRecord::Of(deep + "deep.tmp"), &check), sys::RecycleResult::kNameRefused)
      << static_cast<int>(check);
  // A link fails the check before any recycling, so the result is kChecked and the check reports
  // kLink.
  EXPECT_EQ(sys::RecycleExactFile(Listed(Hostile() + "links", "link_file.tmp"), &check), sys::RecycleResult::kChecked);
  EXPECT_EQ(check, sys::EntryCheck::kLink);
  EXPECT_EQ(sys::RecycleExactFile(Listed(Hostile() + "names", "a*b.tmp")), sys::RecycleResult::kChecked);
  EXPECT_TRUE(ExistsExact(folder + "important.txt."));
  EXPECT_TRUE(ExistsExact(deep + "deep.tmp"));
  EXPECT_EQ(ReadExact(folder + "important.txt").value_or(""), "IMPORTANT DATA");
  EXPECT_TRUE(sys::FileExists(Hostile() + "keep\\a.tmp"));
  // axxb.tmp must survive the refused wildcard name "a*b.tmp".
  EXPECT_TRUE(sys::FileExists(Hostile() + "names\\axxb.tmp"));
  // The deep file is removed through a checked entry, then its folders innermost first.
  EXPECT_TRUE(sys::ExactFile::Open(*sys::FileRecord::Of(deep + "deep.tmp")).Delete());
  for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    EXPECT_TRUE(RemoveDirectoryW(sys::ExactForm(*level).c_str())) << *level;
  // The folder's own removal takes plain paths: "important.txt." would be a sibling's name to it.
  DeleteFileW(sys::ExactForm(folder + "important.txt.").c_str());
}

// A folder is known by what it is, however its path is written.
TEST(QueryRealFolder, OneFolderByEverySpellingAndLinksInThePath) {
  wchar_t buffer[MAX_PATH];
  // The Windows folder is the reference, and its own path contains no link.
  UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
  std::string windows = sys::Narrow(std::wstring_view(buffer, n));
  std::optional<sys::RealFolder> real = sys::QueryRealFolder(windows);
  ASSERT_TRUE(real);
  EXPECT_FALSE(real->throughLink);
  // The long prefix, the device prefix, upper case with a trailing "\.\", and a path through
  // rootlink followed by the Windows path without its first three characters all name the same
  // folder.
  for (std::string spelling : {"\\\\?\\" + windows, "\\\\.\\" + windows, sys::UpperCase(windows) + "\\.\\",
                               Hostile() + "rootlink\\" + windows.substr(3)}) {
    std::optional<sys::RealFolder> other = sys::QueryRealFolder(spelling);
    ASSERT_TRUE(other) << spelling;
    EXPECT_TRUE(other->SameAs(*real)) << spelling;
  }
  // The same folder reached through rootlink is reported as reached through a link.
  EXPECT_TRUE(sys::QueryRealFolder(Hostile() + "rootlink\\" + windows.substr(3))->throughLink);
  EXPECT_TRUE(sys::QueryRealFolder(Hostile() + "through\\lnk\\sub")->throughLink);
  // A link as the last component counts as well as a link higher up; the real path does not.
  EXPECT_TRUE(sys::QueryRealFolder(Hostile() + "through\\lnk")->throughLink);
  EXPECT_FALSE(sys::QueryRealFolder(Hostile() + "through\\real\\sub")->throughLink);
  // A file and a missing path give no folder.
  EXPECT_FALSE(sys::QueryRealFolder(Hostile() + "keep\\a.tmp")) << "a file is no folder";
  EXPECT_FALSE(sys::QueryRealFolder(Hostile() + "missing"));
}

}  // namespace
