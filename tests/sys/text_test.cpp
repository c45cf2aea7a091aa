#include <gtest/gtest.h>

#include "sys/text.h"

TEST(Text, Utf16RoundTripKeepsCyrillic) {
  std::string text = "Привет, мир";
  EXPECT_EQ(sys::Narrow(sys::Widen(text)), text);
  EXPECT_EQ(sys::LowerCase("ПРИВЕТ"), "привет");
  EXPECT_TRUE(sys::SameText("HKEY_Current_User", "hkey_current_user"));
}

TEST(Text, DelphiRules) {
  EXPECT_EQ(sys::Pos("", "abc"), 0u);
  EXPECT_EQ(sys::Pos("b", "abc"), 2u);
  EXPECT_EQ(sys::RoundHalfEven(2.5), 2);
  EXPECT_EQ(sys::RoundHalfEven(3.5), 4);
  EXPECT_EQ(sys::RoundHalfEven(-0.5), 0);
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
