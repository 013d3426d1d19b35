#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"

namespace quillon {

// The date-time group of an AUTODIN message with the month and year of the
// same date.
struct DateTimeGroup {
  std::string text;   // DDHHMM + "Z"
  std::string month;  // "JAN" to "DEC"
  int year2 = 0;      // last two digits of the year
};

// The value of a typed number: leading blanks, an optional sign and the
// digits up to the first other character; 0 when there are none. Values
// beyond six digits are held at 999999.
int signedNumberOf(std::string_view text);

// The clock's date and time moved by `offset` hours and back by
// `hoursFromGmt` hours, rolling over days, months and years.
DateTimeGroup dateTimeGroupOf(const DateTime& now, std::string_view offset,
                              std::string_view hoursFromGmt);

}  // namespace quillon
