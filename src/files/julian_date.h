#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"

namespace quillon {

// The system date broken down, with its Julian date YDDD: the last digit of
// the year and the day of the year.
struct JulianToday {
  int month = 1;
  int day = 1;
  int year2 = 0;       // last two digits of the year
  int yearDigit = 0;   // last digit of the year
  int daysBefore = 0;  // days of the months before `month` in a common year
  int number = 0;      // 1000 * yearDigit + day of the year
  std::string text;    // `number` with four digits
};

JulianToday julianDateOf(const DateTime& date);
JulianToday julianToday(Clock& clock);

// True when a typed Julian date of 1 to 4 digits is invalid. A four-digit
// date names a year of the current decade by its last digit; a shorter one
// is a day number checked against the decade's first year.
bool checkJulianDate(std::string_view text, int year2, int yearDigit);

}  // namespace quillon
