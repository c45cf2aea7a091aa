/*
 * Exercises the shell helpers: special-folder lookup, writing and reading shortcuts through
 * sys::ShellLink, the byte-level check IsSoundShortcut, per-thread COM setup and link objects, and
 * file icons. Shortcut tests share a fixture whose folder_ is a fresh temporary folder ending in a
 * backslash, so file names are built by appending to it. Several tests write a shortcut and read
 * it back on the same object. They then feed that object damaged or foreign bytes, expect empty
 * optionals, and check that the object keeps working.
 */
#include "sys/shell.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <random>
#include <string>
#include <thread>

#include "support/shortcuts.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"

namespace {

// Checks CSIDL_WINDOWS against GetWindowsDirectoryW. Each other listed folder must give a
// non-empty path on drive C without a trailing backslash, and an unknown CSIDL must give an empty
// string.
TEST(SpecialFolders, PathsByCsidl) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_TRUE(sys::SameText(sys::SpecialFolderPath(CSIDL_WINDOWS), sys::Narrow(windows)));
  for (int csidl : {CSIDL_STARTUP, CSIDL_APPDATA, CSIDL_TEMPLATES, CSIDL_SENDTO, CSIDL_COMMON_STARTUP}) {
    std::string path = sys::SpecialFolderPath(csidl);
    ASSERT_FALSE(path.empty()) << csidl;
    EXPECT_NE(path.back(), '\\') << path;
    EXPECT_TRUE(sys::StartsText("C:\\", path)) << path;  // inside the prefix
  }
  EXPECT_EQ(sys::SpecialFolderPath(0x7E), "");  // no such folder
}

// temp_ is declared before folder_, and members initialise in declaration order, so Path() is
// ready when folder_ is built.
class ShellLinkTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp_;
  std::string folder_ = temp_.Path() + "\\";
};

// One object writes a full and a bare shortcut and reads both, so nothing read from the first may
// linger in the second. The object must also survive failed reads.
TEST_F(ShellLinkTest, WrittenShortcutsReadBackThroughOneReusedObject) {
  std::string target = folder_ + "target.exe";
  ASSERT_TRUE(sys::WriteFileBytes(target, "MZ"));
  sys::ShellLink link;
  ASSERT_TRUE(link.IsValid());
  ASSERT_TRUE(link.Write(folder_ + "full.lnk", {target, "/switch \"a b\"", "A tool", folder_ + ""}));
  ASSERT_TRUE(link.Write(folder_ + "bare.lnk", {"C:\\windows\\notepad.exe", "", "", ""}));

  std::optional<sys::ShortcutData> full = link.Read(folder_ + "full.lnk");
  ASSERT_TRUE(full);
  EXPECT_TRUE(sys::SameText(full->target, target)) << full->target;
  EXPECT_EQ(full->arguments, "/switch \"a b\"");
  EXPECT_EQ(full->description, "A tool");
  // The working folder may come back without its trailing backslash, so it is normalised before
  // the case-insensitive comparison.
  EXPECT_TRUE(sys::SameText(sys::IncludeTrailingBackslash(full->workingFolder), folder_)) << full->workingFolder;

  // Nothing of the first shortcut carries over into the second.
  std::optional<sys::ShortcutData> bare = link.Read(folder_ + "bare.lnk");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(sys::SameText(bare->target, "C:\\windows\\notepad.exe")) << bare->target;
  EXPECT_EQ(bare->arguments, "");
  EXPECT_EQ(bare->description, "");

  // A shortcut to a file that has gone still tells its target.
  ASSERT_TRUE(sys::DeleteFile(target));
  // value_or turns a failed read into an empty path, so the check fails instead of dereferencing
  // an empty optional.
  EXPECT_TRUE(sys::SameText(link.ReadTarget(folder_ + "full.lnk").value_or(sys::ShortcutTarget()).path, target));

  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "text.lnk", "not a shortcut"));
  EXPECT_FALSE(link.ReadTarget(folder_ + "text.lnk"));
  EXPECT_FALSE(link.ReadTarget(folder_ + "missing.lnk"));
  EXPECT_TRUE(link.ReadTarget(folder_ + "bare.lnk"));  // still usable after failures
}

// WriteBasedOn keeps the old description when the new one is empty, yet takes the target, the
// arguments and an empty working folder from the new data.
TEST_F(ShellLinkTest, AShortcutWrittenFromAnotherKeepsItsOtherSettings) {
  sys::ShellLink link;
  ASSERT_TRUE(link.Write(folder_ + "old.lnk", {"C:\\windows\\notepad.exe", "/a", "Notes of the day", folder_}));
  ASSERT_TRUE(link.WriteBasedOn(folder_ + "old.lnk", folder_ + "new.lnk", {"C:\\windows\\regedit.exe", "/s", "", ""}));
  std::optional<sys::ShortcutData> written = link.Read(folder_ + "new.lnk");
  ASSERT_TRUE(written);
  EXPECT_TRUE(sys::SameText(written->target, "C:\\windows\\regedit.exe")) << written->target;
  EXPECT_EQ(written->arguments, "/s");
  EXPECT_EQ(written->description, "Notes of the day");
  EXPECT_EQ(written->workingFolder, "");
  // From a file that is no shortcut: data alone.
  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "text.lnk", "not a shortcut"));
  // With a source that is not a shortcut, WriteBasedOn still succeeds and writes the given data
  // alone.
  ASSERT_TRUE(link.WriteBasedOn(folder_ + "text.lnk", folder_ + "plain.lnk", {"C:\\windows\\regedit.exe", "", "", ""}));
  EXPECT_EQ(link.Read(folder_ + "plain.lnk")->description, "");
}

// The link information holds the path in the ANSI code page (under Wine "????" for these letters); the
// item list holds it as it is, and that is the target. Without an item list no reading spells it.
TEST_F(ShellLinkTest, TargetsOutsideTheCodePageReadAsTheyAre) {
  std::string target = folder_ + std::string(testing_support::kWideFolderName) + "\\app.exe";
  ASSERT_TRUE(sys::ForceDirectories(sys::ExtractFilePath(target)));
  ASSERT_TRUE(sys::WriteFileBytes(target, "MZ"));
  sys::ShellLink link;
  ASSERT_TRUE(link.Write(folder_ + "wide.lnk", {target, "-x", "", ""}));
  std::optional<sys::ShortcutTarget> read = link.ReadTarget(folder_ + "wide.lnk");
  ASSERT_TRUE(read);
  EXPECT_TRUE(sys::SameText(read->path, target)) << read->path;
  // For this target Known() must hold and storedPath must carry no '?'. The listless copy below
  // must still give a path, but with Known() false.
  EXPECT_TRUE(read->Known());
  EXPECT_EQ(read->storedPath.find('?'), std::string::npos) << read->storedPath;
  EXPECT_TRUE(sys::SameText(link.Read(folder_ + "wide.lnk").value().target, target));

  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "listless.lnk",
                                  testing_support::WithoutItemList(sys::ReadFileBytes(folder_ + "wide.lnk").value())));
  read = link.ReadTarget(folder_ + "listless.lnk");
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->path.empty());
  EXPECT_FALSE(read->Known()) << read->path;
  // Damaged copies read as something or nothing, and the object reads on.
  std::string bytes = sys::ReadFileBytes(folder_ + "wide.lnk").value();
  // A fixed seed keeps the damage reproducible. Round r flips 1 + r % 4 bytes, so rounds 0 to 4
  // flip 1, 2, 3, 4 and 1 bytes, and about a third of the flips write zero.
  std::mt19937 random(36);
  for (int round = 0; round < 300; ++round) {
    std::string damaged = bytes;
    for (int flips = 1 + round % 4; flips > 0; --flips)
      damaged[random() % damaged.size()] = static_cast<char>(random() % 3 == 0 ? 0 : random());
    ASSERT_TRUE(sys::WriteFileBytes(folder_ + "damaged.lnk", damaged));
    (void)link.ReadTarget(folder_ + "damaged.lnk");
  }
  EXPECT_TRUE(sys::SameText(link.ReadTarget(folder_ + "wide.lnk").value_or(sys::ShortcutTarget()).path, target));
  // Plain targets read the same either way.
  ASSERT_TRUE(link.Write(folder_ + "plain.lnk", {"C:\\windows\\notepad.exe", "", "", ""}));
  ASSERT_TRUE(sys::WriteFileBytes(folder_ + "plain listless.lnk",
                                  testing_support::WithoutItemList(sys::ReadFileBytes(folder_ + "plain.lnk").value())));
  // For an ordinary path the full and the listless copy agree: same path, Known() true and an
  // empty storedPath.
  for (const char* name : {"plain.lnk", "plain listless.lnk"}) {
    read = link.ReadTarget(folder_ + name);
    ASSERT_TRUE(read) << name;
    EXPECT_TRUE(sys::SameText(read->path, "C:\\windows\\notepad.exe")) << name << ": " << read->path;
    EXPECT_TRUE(read->Known()) << name;
    EXPECT_EQ(read->storedPath, "") << name;
  }
}

// Little-endian 16-bit read: bytes 0x34 then 0x12 give 0x1234. at + 1 must lie inside the string.
uint32_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}
// Stores the low 16 bits little-endian and drops the higher bits, so 0x12345 stores 0x2345.
void PutWord(std::string& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// Sizes and offsets inside a shortcut that point past their block are refused before the shell's
// parser (which under Wine reads past them) sees the file.
TEST_F(ShellLinkTest, ShortcutsWhoseInnerSizesLieAreRefused) {
  sys::ShellLink link;
  std::string file = folder_ + "good.lnk";
  ASSERT_TRUE(link.Write(file, {"C:\\windows\\notepad.exe", "/x", "A tool", "C:\\windows"}));
  std::string good = sys::ReadFileBytes(file).value();
  ASSERT_TRUE(sys::IsSoundShortcut(good));
  ASSERT_EQ(Word(good, 0x14) & 0x03, 0x03u) << "an item list and link information expected";
  // Offsets come from the file itself. The word at idList counts the bytes after it, so a word of
  // 0x100 puts linkInfo at 0x4C + 2 + 0x100 = 0x14E. strings follows the block whose size is the
  // word at linkInfo.
  size_t idList = 0x4C, linkInfo = idList + 2 + Word(good, idList);
  size_t strings = linkInfo + Word(good, linkInfo);
  ASSERT_EQ(good.substr(good.size() - 4), std::string(4, '\0')) << "the terminal block expected last";

  // Each case spoils one size, offset or block in a copy of the good bytes.
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"header cut short", [](std::string& b) { b.resize(0x40); }},
      {"another class", [](std::string& b) { b[5] = 0x77; }},
      {"item larger than its list", [&](std::string& b) { PutWord(b, idList + 2, 0xFFF0); }},
      {"item list without its end", [&](std::string& b) { PutWord(b, idList, Word(b, idList) - 2); }},
      {"link information past the end", [&](std::string& b) { PutWord(b, linkInfo, 0xFFF0); }},
      {"path offset past the information", [&](std::string& b) { PutWord(b, linkInfo + 0x10, 0x7FF0); }},
      {"text longer than the file", [&](std::string& b) { PutWord(b, strings, 0xFFF0); }},
      {"extra block past the end",
       [&](std::string& b) { b.insert(b.size() - 4, std::string("\xF0\x7F\0\0\x01\0\0\xA0", 8)); }},
      {"short target block",
       [&](std::string& b) { b.insert(b.size() - 4, std::string("\x10\0\0\0\x01\0\0\xA0\0\0\0\0\0\0\0\0", 16)); }},
  };
  // Every case must be refused twice: by IsSoundShortcut on the bytes and by ReadTarget on the
  // written file.
  for (const Case& c : cases) {
    std::string bad = good;
    c.damage(bad);
    EXPECT_FALSE(sys::IsSoundShortcut(bad)) << c.what;
    ASSERT_TRUE(sys::WriteFileBytes(file, bad));
    EXPECT_FALSE(link.ReadTarget(file)) << c.what;
  }
  // A file that ends without the terminal block is still a shortcut.
  std::string cut = good.substr(0, good.size() - 4);
  // Dropping the final four zero bytes must still pass, so the check accepts a file that stops
  // after its last block.
  EXPECT_TRUE(sys::IsSoundShortcut(cut));
}

// EnsureComInitialized may be called repeatedly on one thread. A worker that never calls it must
// still read through its own ShellLink.
TEST_F(ShellLinkTest, EachThreadInitialisesComForItself) {
  ASSERT_TRUE(sys::EnsureComInitialized());
  ASSERT_TRUE(sys::EnsureComInitialized());  // once per thread, any number of calls
  ASSERT_TRUE(sys::ShellLink().Write(folder_ + "x.lnk", {"C:\\windows\\notepad.exe", "", "", ""}));
  std::string fromThread;
  std::thread worker([&] {
    sys::ShellLink link;
    fromThread = link.ReadTarget(folder_ + "x.lnk").value_or(sys::ShortcutTarget{"failed", ""}).path;
  });
  worker.join();
  EXPECT_TRUE(sys::SameText(fromThread, "C:\\windows\\notepad.exe")) << fromThread;
}

// The drive search judges shortcuts on worker threads that end after each search: each thread has
// its own link object, kept while it lives and released as it ends.
TEST_F(ShellLinkTest, EachThreadHasItsOwnLinkObjectWhileItLives) {
  // ThreadShellLink gives the same object on every call within a thread and a different one in
  // each worker. join makes the worker's results safe to read.
  ASSERT_TRUE(sys::ThreadShellLink().Write(folder_ + "x.lnk", {"C:\\windows\\notepad.exe", "", "", ""}));
  sys::ShellLink* mine = &sys::ThreadShellLink();
  EXPECT_EQ(&sys::ThreadShellLink(), mine);
  for (int round = 0; round < 20; ++round) {
    sys::ShellLink* theirs = nullptr;
    bool kept = false;
    std::string target;
    std::thread worker([&] {
      theirs = &sys::ThreadShellLink();
      target = theirs->ReadTarget(folder_ + "x.lnk").value_or(sys::ShortcutTarget{"failed", ""}).path;
      kept = &sys::ThreadShellLink() == theirs;
    });
    worker.join();
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(sys::SameText(target, "C:\\windows\\notepad.exe")) << target;
  }
  EXPECT_TRUE(sys::ThreadShellLink().ReadTarget(folder_ + "x.lnk").has_value());
}

// Measures an icon by its bitmaps. A colour bitmap gives its size as is, while a mask-only icon
// stacks two masks, so a 32x64 mask gives 32x32. Both bitmaps from GetIconInfo are deleted, and a
// failed call gives 0x0.
SIZE IconSize(HICON icon) {
  ICONINFO info = {};
  SIZE size = {};
  if (!GetIconInfo(icon, &info)) return size;
  BITMAP bitmap = {};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  size.cx = bitmap.bmWidth;
  size.cy = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

// FileTypeIcon works from the name alone, so missing folders, bare extensions and unknown types
// all give icons of the system metric widths. FileIcon needs the real file or folder.
TEST(FileIcons, TypeIconsWithoutTheDiskAndFileIcons) {
  int small = GetSystemMetrics(SM_CXSMICON), large = GetSystemMetrics(SM_CXICON);
  // The file need not exist: only its type counts.
  for (const char* name : {"C:\\no such folder\\readme.txt", "x.exe", ".bat", "unknown.zzqq"}) {
    sys::UniqueIcon smallIcon = sys::FileTypeIcon(name, sys::IconSize::kSmall);
    sys::UniqueIcon largeIcon = sys::FileTypeIcon(name, sys::IconSize::kLarge);
    ASSERT_TRUE(smallIcon) << name;
    ASSERT_TRUE(largeIcon) << name;
    EXPECT_EQ(IconSize(smallIcon.Get()).cx, small) << name;
    EXPECT_EQ(IconSize(largeIcon.Get()).cx, large) << name;
  }
  EXPECT_TRUE(sys::FileIcon(sys::ModuleFileName(), sys::IconSize::kSmall));
  EXPECT_TRUE(sys::FileIcon("C:\\windows", sys::IconSize::kLarge));
  EXPECT_FALSE(sys::FileIcon("C:\\no such folder\\missing.txt", sys::IconSize::kSmall));
}

}  // namespace
