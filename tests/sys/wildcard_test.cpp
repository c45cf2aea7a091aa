#include "sys/wildcard.h"

#include <gtest/gtest.h>

#include <string>

#include "sys/text.h"

namespace {

bool Matches(const char* mask, const char* name) {
  std::wstring lower = sys::Widen(name);
  sys::LowerCaseInPlace(lower);
  return sys::WildcardMask(mask).Matches(lower);
}

TEST(WildcardMask, StarsQuestionMarksAndSets) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.tmp", "report.tmp", true},
      {"*.tmp", "report.tmp.txt", false},
      {"*.tmp", ".tmp", true},
      {"*.tmp", "tmp", false},
      {"*", "", true},
      {"*", "anything.at.all", true},
      {"", "", true},
      {"", "a", false},
      {"*.*", "noextension", false},  // the dot is a literal
      {"*.*", "a.b", true},
      {"~*.*", "~wrl0001.tmp", true},
      {"~*.*", "a~b.tmp", false},
      {"*.?$?", "data.a$b", true},
      {"*.?$?", "data.ab$", false},
      {"*.nu?", "x.nus", true},
      {"*.nu?", "x.nu", false},
      {"t3v?????.*", "t3v12345.dat", true},
      {"t3v?????.*", "t3v1234.dat", false},
      {"*__ofidx*.*", "~$__ofidx0.tmp", true},
      {"*.~*", "doc.~1", true},
      {"*.00* ", "x.001", false},  // a trailing blank is part of the mask
      {"*.00* ", "x.001 ", true},
      {"*log.txt", "setuplog.txt", true},
      {"*log.txt", "log.txt", true},
      {"*a*b*c", "xaxbxcxc", true},
      {"*a*b*c", "xaxbxcxb", false},
      {"a*a*a", "aaa", true},
      {"a*a*a", "aa", false},
      {"[abc].txt", "b.txt", true},
      {"[abc].txt", "d.txt", false},
      {"file[0-9].log", "file7.log", true},
      {"file[0-9].log", "filex.log", false},
      {"[a-cx-z]*", "yes", true},
      {"[a-cx-z]*", "no", false},
      {"[!a-c]*", "dog", true},
      {"[!a-c]*", "cat", false},
      {"[-a]", "-", true},
      {"[a-]", "-", true},
      {"*.MS", "setup.ms", true},   // masks are lower-cased when compiled
      {"[A-Z]x", "qx", true},
      {"*.ТМП", "файл.тмп", true},  // national letters too
  };
  for (const Case& c : cases) EXPECT_EQ(Matches(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

TEST(WildcardMask, InvalidMasksMatchNothing) {
  for (const char* mask : {"[abc", "*.[tmp", "[]", "[!]", "[z-a]", "x[", "*["}) {
    sys::WildcardMask compiled(mask);
    EXPECT_FALSE(compiled.IsValid()) << mask;
    for (const wchar_t* name : {L"", L"a", L"abc", L"x[", L"[abc", L"[]"})
      EXPECT_FALSE(compiled.Matches(name)) << mask;
  }
  EXPECT_TRUE(sys::WildcardMask("a]").IsValid());  // a closing bracket alone stands for itself
  EXPECT_TRUE(Matches("a]", "a]"));
}

TEST(MaskSet, FirstMatchingMaskInListOrder) {
  sys::MaskSet masks({"*.log", "[bad", "setup*.*", "*.*"});
  EXPECT_EQ(masks.Size(), 4u);
  EXPECT_EQ(masks.Match(L"setup.log"), 0);
  EXPECT_EQ(masks.Match(L"setup.txt"), 2);
  EXPECT_EQ(masks.Match(L"readme.txt"), 3);
  EXPECT_EQ(masks.Match(L"readme"), -1);
  EXPECT_EQ(masks.MatchName("SETUP.TXT"), 2);
  EXPECT_EQ(sys::MaskSet().Match(L"a.log"), -1);
}

// Masks are looked up by their last character; the list order still decides among all of them.
TEST(MaskSet, ListOrderHoldsAcrossMasksOfEveryEnding) {
  struct Case {
    std::vector<std::string> masks;
    const wchar_t* name;
    int expected;
  } cases[] = {
      {{"*.tmp", "a*", "*p"}, L"a.tmp", 0},
      {{"a*", "*.tmp"}, L"a.tmp", 0},
      {{"*x", "*.tm?", "*.tmp"}, L"a.tmp", 1},
      {{"[bad", "*.tmp"}, L"a.tmp", 1},
      {{"*.t\u00e9", "*\u00e9", "*"}, L"a.t\u00e9", 0},
      {{"*.tmp", "*.log"}, L"", -1},
      {{"*.tmp", "*"}, L"", 1},
      {{"*[p]", "*.tmp"}, L"x.tmp", 0},
  };
  for (const Case& c : cases) {
    sys::MaskSet masks(c.masks);
    EXPECT_EQ(masks.Match(c.name), c.expected) << c.masks[0];
  }
}

}  // namespace
