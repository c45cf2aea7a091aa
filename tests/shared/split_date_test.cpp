/*
 * Tests SplitToList, which splits a text at one separator character, keeping empty and untrimmed
 * pieces and stopping after 51 pieces with the rest in the last. It also tests StrToDateDots,
 * which reads day, month and year from fixed positions and throws ConvertError for any text that
 * is not a valid date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/date_dots.h"
#include "shared/split_list.h"

using shared::SplitToList;
using Pieces = std::vector<std::string>;

TEST(SplitToList, KeepsEmptyAndUntrimmedPieces) {
  struct Case {
    const char* text;
    Pieces pieces;
  };
  const Case cases[] = {
      {"", {}},        {"abc", {"abc"}},       {"a,,b", {"a", "", "b"}},
      {",", {"", ""}}, {",a,", {"", "a", ""}}, {" a , b ", {" a ", " b "}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitToList(c.text, ','), c.pieces) << c.text;
  // A trailing separator gives an empty last piece.
  EXPECT_EQ(SplitToList("Desktop\\Icons\\", '\\'), (Pieces{"Desktop", "Icons", ""}));
}

TEST(SplitToList, PastFiftyOnePiecesTheRestStaysInTheLast) {
  auto numbered = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i) text += ',';
      text += std::to_string(i);
    }
    return text;
  };
  // Exactly 51 pieces are all split apart; the limit merges nothing.
  Pieces exact = SplitToList(numbered(51), ',');
  ASSERT_EQ(exact.size(), 51u);
  EXPECT_EQ(exact.back(), "50");

  Pieces more = SplitToList(numbered(60), ',');
  ASSERT_EQ(more.size(), 51u);
  EXPECT_EQ(more[49], "49");
  // Of 60 numbers, the first 50 are split and the 51st piece keeps the rest with its separators.
  EXPECT_EQ(more.back(), "50,51,52,53,54,55,56,57,58,59");

  Pieces trailing = SplitToList(numbered(51) + ",", ',');
  ASSERT_EQ(trailing.size(), 51u);
  // The trailing comma stays inside the last piece instead of adding an empty 52nd piece.
  EXPECT_EQ(trailing.back(), "50,");
}

TEST(StrToDateDots, ReadsDayMonthYear) {
  using namespace std::chrono;
  EXPECT_EQ(shared::StrToDateDots("07.03.2005"), year_month_day(year(2005), March, day(7)));
  EXPECT_EQ(shared::StrToDateDots("29.02.2004"), year_month_day(year(2004), February, day(29)));
  // Only the positions count, not the separators.
  EXPECT_EQ(shared::StrToDateDots("31-12-1999"), year_month_day(year(1999), December, day(31)));
}

TEST(StrToDateDots, InvalidDatesRaiseConvertError) {
  // Day and month need two digits each, so "7.3.2005" is refused. 2005 is no leap year, and day 0,
  // month 13, year 0, non-digits and short or empty texts all fail.
  for (const char* text : {"29.02.2005", "32.01.2005", "00.01.2005", "07.13.2005", "07.03.0000", "7.3.2005",
                           "aa.03.2005", "07.03.20x5", "07.03.", ""})
    EXPECT_THROW(shared::StrToDateDots(text), shared::ConvertError) << text;
}
