/*
 * Checks how ExactPath spells paths and how entry attributes are read and set by exact name. The
 * tests cover a name ending in a dot beside the same name without it, a folder, and a link fixture
 * shipped beside the test executable.
 */
#include "sys/exact_entry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"

namespace {

TEST(ExactEntry, FullPathsTakeTheFormThatIsTakenAsItStands) {
  struct Case {
    const char *path, *exact;
  } cases[] = {
      {"C:\\dir\\name.", "\\\\?\\C:\\dir\\name."},
      {"d:\\", "\\\\?\\d:\\"},
      {"\\\\server\\share\\a", "\\\\?\\UNC\\server\\share\\a"},
      {"\\\\?\\C:\\x", "\\\\?\\C:\\x"},
      {"relative\\name", "relative\\name"},
      {"C:name", "C:name"},
      {"", ""},
  };
  // Drive and UNC paths gain the long prefix, and the trailing dot survives. Already prefixed,
  // drive-relative, relative and empty paths come back unchanged.
  for (const Case& c : cases) EXPECT_EQ(sys::ExactPath(c.path), c.exact) << c.path;
}

// The entry named exactly: "name." is not "name", and its other attributes stay as they are set.
TEST(ExactEntry, AttributesOfTheEntryNamedExactly) {
  testing_support::TempFolder temp;
  std::string plain = temp.Write("name", "plain"), dotted = temp.Path() + "\\name.";
  // The entry "name." is created through its exact path; path normalization drops a trailing dot,
  // so a plain path would name "name" instead.
  HANDLE file = CreateFileW(sys::Widen(sys::ExactPath(dotted)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  const DWORD kReadOnlyHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(sys::SetEntryAttributes(dotted, kReadOnlyHidden));
  // The archive bit is masked off because the system may set it. A missing entry maps to
  // INVALID_FILE_ATTRIBUTES, so no expected value matches it.
  auto visible = [](std::optional<DWORD> attributes) {
    return attributes ? *attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE) : INVALID_FILE_ATTRIBUTES;
  };
  EXPECT_EQ(visible(sys::EntryAttributes(dotted)), kReadOnlyHidden);
  EXPECT_EQ(visible(sys::EntryAttributes(plain)), 0u);
  ASSERT_TRUE(sys::SetEntryAttributes(dotted, 0));
  EXPECT_EQ(visible(sys::EntryAttributes(dotted)), 0u);
  EXPECT_TRUE(sys::DeleteFile(sys::ExactPath(dotted)));
  // Once deleted, the dotted entry has no attributes, and setting them fails, while the plain
  // "name" keeps its contents.
  EXPECT_FALSE(sys::EntryAttributes(dotted));
  EXPECT_EQ(sys::ReadFileBytes(plain), "plain");
  EXPECT_FALSE(sys::SetEntryAttributes(dotted, FILE_ATTRIBUTE_HIDDEN));

  std::string folder = temp.MakeFolder("sub");
  ASSERT_TRUE(sys::SetEntryAttributes(folder, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  // The directory flag passed in is reported back with the hidden one.
  EXPECT_EQ(visible(sys::EntryAttributes(folder)), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
}

// Through a link, never on what it leads to.
TEST(ExactEntry, ALinksAttributesAreItsOwn) {
  // The link fixture is found beside the test executable.
  std::string fixture = sys::ExtractFilePath(sys::ModuleFileName()) + "sys_fixtures\\links\\";
  std::optional<DWORD> link = sys::EntryAttributes(fixture + "link"), real = sys::EntryAttributes(fixture + "real");
  ASSERT_TRUE(link && real);
  EXPECT_TRUE(*link & FILE_ATTRIBUTE_REPARSE_POINT);
  // The change is undone only if it took effect; either way the link's target must keep its
  // attributes.
  if (sys::SetEntryAttributes(fixture + "link", *link | FILE_ATTRIBUTE_HIDDEN)) sys::SetEntryAttributes(fixture + "link", *link);
  EXPECT_EQ(sys::EntryAttributes(fixture + "real"), real);
}

}  // namespace
