/*
 * Tests WildcardMask and MaskSet. WildcardMask compiles a mask of literals, *, ? and bracketed
 * sets and matches already lower-cased wide names. MaskSet returns the index of the first mask in
 * a list that matches, or -1. The MatchName case shows MaskSet lower-cases narrow names itself.
 * The last test checks MaskSet against each WildcardMask alone on generated masks and names.
 */
#include "sys/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/text.h"

namespace {

// WildcardMask::Matches expects a lower-cased wide name, so the helper widens and lower-cases the
// test's name first.
bool Matches(const char* mask, const char* name) {
  std::wstring lower = sys::Widen(name);
  sys::LowerCaseInPlace(lower);
  return sys::WildcardMask(mask).Matches(lower);
}

TEST(WildcardMask, StarsQuestionMarksAndSets) {
  // Rows cover empty masks and names, a literal dot, '?' needing exactly one character,
  // backtracking over several stars, ranges, negation, '-' at a set's edge and non-ASCII letters.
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
      {"*.MS", "setup.ms", true},  // masks are lower-cased when compiled
      {"[A-Z]x", "qx", true},
      {"*.ТМП", "файл.тмп", true},  // national letters too
  };
  for (const Case& c : cases) EXPECT_EQ(Matches(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

TEST(WildcardMask, InvalidMasksMatchNothing) {
  // Unclosed, empty and reversed sets make a mask invalid. An invalid mask refuses every name,
  // even one that spells the mask.
  for (const char* mask : {"[abc", "*.[tmp", "[]", "[!]", "[z-a]", "x[", "*["}) {
    sys::WildcardMask compiled(mask);
    EXPECT_FALSE(compiled.IsValid()) << mask;
    for (const wchar_t* name : {L"", L"a", L"abc", L"x[", L"[abc", L"[]"}) EXPECT_FALSE(compiled.Matches(name)) << mask;
  }
  EXPECT_TRUE(sys::WildcardMask("a]").IsValid());  // a closing bracket alone stands for itself
  EXPECT_TRUE(Matches("a]", "a]"));
}

TEST(MaskSet, FirstMatchingMaskInListOrder) {
  // The invalid "[bad" still takes a slot, so Size is four and the returned indexes stay those of
  // the input list.
  sys::MaskSet masks({"*.log", "[bad", "setup*.*", "*.*"});
  EXPECT_EQ(masks.Size(), 4u);
  EXPECT_EQ(masks.Match(L"setup.log"), 0);
  EXPECT_EQ(masks.Match(L"setup.txt"), 2);
  EXPECT_EQ(masks.Match(L"readme.txt"), 3);
  // No mask matches a name without a dot, and an empty set gives -1.
  EXPECT_EQ(masks.Match(L"readme"), -1);
  EXPECT_EQ(masks.MatchName("SETUP.TXT"), 2);
  EXPECT_EQ(sys::MaskSet().Match(L"a.log"), -1);
}

// Masks are looked up by their last character; the list order still decides among all of them.
TEST(MaskSet, ListOrderHoldsAcrossMasksOfEveryEnding) {
  // Rows set masks with different last characters against list order. An empty name matches only a
  // mask that accepts empty text, such as "*".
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

// The set skips masks by their last character and by the characters they name; on random masks and
// names it still gives the first mask that matches on its own.
TEST(MaskSet, RandomMasksAsEachMaskAlone) {
  const char* const pieces[] = {"a", "b", ".", "*", "?", "[ab]", "[!a]", "\xc3\xa9", "~", "$"};
  const wchar_t letters[] = {L'a', L'b', L'.', L'~', L'$', L'\u00e9', L'x'};
  uint32_t seed = 4711;
  // A linear congruential generator with a fixed seed, so every run builds the same masks and
  // names. next keeps the high bits modulo range.
  auto next = [&](uint32_t range) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % range;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> masks;
    // One to five masks of zero to four pieces each, so empty masks occur too. Names get zero to
    // five letters.
    for (uint32_t i = 1 + next(5); i-- > 0;) {
      std::string mask;
      for (uint32_t j = next(5); j-- > 0;) mask += pieces[next(std::size(pieces))];
      masks.push_back(mask);
    }
    sys::MaskSet set(masks);
    std::vector<sys::WildcardMask> alone;
    for (const std::string& mask : masks) alone.emplace_back(mask);
    for (int n = 0; n < 20; ++n) {
      std::wstring name;
      for (uint32_t j = next(6); j-- > 0;) name.push_back(letters[next(std::size(letters))]);
      int expected = -1;
      // The expected answer is the first mask that matches alone, or -1 if none does.
      for (size_t i = 0; i < alone.size() && expected < 0; ++i)
        if (alone[i].Matches(name)) expected = static_cast<int>(i);
      ASSERT_EQ(set.Match(name), expected) << masks[0] << " " << sys::Narrow(name);
    }
  }
}

}  // namespace
