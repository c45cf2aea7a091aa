/*
 * Reads dates by fixed character positions: each of the three fields must be a plain decimal
 * number, and std::chrono then checks that the combination is a real calendar date before it is
 * returned.
 */
#include "shared/date_dots.h"

namespace shared {
namespace {

// Optional leading blanks, then decimal digits only.
bool ReadDecimal(std::string_view text, int& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // A part that is empty or holds only blanks is rejected, and a blank after a digit fails too,
  // since only digits may follow.
  if (i == text.size()) return false;
  int n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  value = n;
  return true;
}

std::string_view Part(std::string_view text, size_t from, size_t count) {
  // A start beyond the text gives an empty part, which ReadDecimal rejects, so a short text throws
  // rather than reading out of range.
  return from < text.size() ? text.substr(from, count) : std::string_view();
}

}  // namespace

std::chrono::year_month_day StrToDateDots(std::string_view text) {
  int day = 0, month = 0, year = 0;
  if (!ReadDecimal(Part(text, 0, 2), day) || !ReadDecimal(Part(text, 3, 2), month) ||
      !ReadDecimal(Part(text, 6, 4), year) || year < 1 || year > 9999)
    throw ConvertError("'" + std::string(text) + "' is not a valid date");
  std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects impossible days and months, e.g. "31.04.2006", "29.02.2007" or "10.13.2006".
  if (!date.ok()) throw ConvertError("'" + std::string(text) + "' is not a valid date");
  return date;
}

}  // namespace shared
