/*
 * Checks the text helpers: UTF-8 and UTF-16 round trips and case folding, number and position
 * rules, and an ASCII path compared against the system's own conversion and lowercasing.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "sys/text.h"

TEST(Text, Utf16RoundTripKeepsCyrillic) {
  std::string text = "Привет, мир";
  EXPECT_EQ(sys::Narrow(sys::Widen(text)), text);
  EXPECT_EQ(sys::LowerCase("ПРИВЕТ"), "привет");
  EXPECT_TRUE(sys::SameText("HKEY_Current_User", "hkey_current_user"));
}

TEST(Text, DelphiRules) {
  // Pos is one-based and gives 0 when nothing is found, an empty needle included.
  EXPECT_EQ(sys::Pos("", "abc"), 0u);
  EXPECT_EQ(sys::Pos("b", "abc"), 2u);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
  EXPECT_EQ(sys::RoundHalfEven(2.5), 2);
  EXPECT_EQ(sys::RoundHalfEven(3.5), 4);
  EXPECT_EQ(sys::RoundHalfEven(-0.5), 0);
  // Leading blanks are skipped and $ reads hex, so $1F is 31. Trailing junk or empty text gives
  // the default.
  EXPECT_EQ(sys::StrToIntDef(" 12", 0), 12);
  EXPECT_EQ(sys::StrToIntDef("$1F", 0), 31);
  EXPECT_EQ(sys::StrToIntDef("12a", 7), 7);
  EXPECT_EQ(sys::StrToIntDef("", 7), 7);
  EXPECT_EQ(sys::ReplaceTextAll("\\Soft\\[X]\\[x]", "[x]", "v"), "\\Soft\\v\\v");
  double v = 0;
  EXPECT_TRUE(sys::TryStrToFloatDot("0.5", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(sys::TryStrToFloatDot("0,5", v));
}

// ASCII texts take a path of their own: it gives what the system's conversion and case mapping give.
TEST(Text, AsciiTextsAsTheSystemConvertsThem) {
  std::wstring ascii;
  // Every ASCII code but zero, so the whole range is compared with CharLowerBuffW.
  for (wchar_t c = 1; c < 128; ++c) ascii.push_back(c);
  std::wstring lowered = ascii;
  sys::LowerCaseInPlace(lowered);
  std::wstring expected = ascii;
  CharLowerBuffW(expected.data(), static_cast<DWORD>(expected.size()));
  EXPECT_EQ(lowered, expected);
  std::string narrowed;
  sys::NarrowTo(ascii, narrowed);
  EXPECT_EQ(sys::Narrow(ascii), narrowed);
  EXPECT_EQ(sys::Widen(narrowed), ascii);
  std::wstring mixed = L"C:\\DOCS\\\u00C9T\u00C9.TXT";  // one character past ASCII: the system maps all
  sys::LowerCaseInPlace(mixed);
  EXPECT_EQ(mixed, L"c:\\docs\\\u00e9t\u00e9.txt");
  EXPECT_EQ(sys::Narrow(L"a\u00e9"), "a\xc3\xa9");
  sys::NarrowTo(L"a\u00e9", narrowed);
  EXPECT_EQ(narrowed, "a\xc3\xa9");
}
