// Dates written dd.mm.yyyy, as plug-in files carry them.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shared {

// A text that does not give a valid date.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Day from characters 1-2, month from 4-5, year from 7-10, each a decimal number; the separators are
// not looked at. Throws ConvertError when the parts do not make a valid date (years 1 to 9999).
std::chrono::year_month_day StrToDateDots(std::string_view text);

}  // namespace shared
