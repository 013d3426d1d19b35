#include "files/julian_date.h"

#include <array>
#include <cstdio>

#include "files/digits.h"

namespace quillon {

namespace {
constexpr std::array<int, 12> daysBeforeMonth{0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};
}  // namespace

JulianToday julianDateOf(const DateTime& date) {
  JulianToday today;
  today.month = date.month;
  today.day = date.day;
  today.year2 = date.year % 100;
  today.yearDigit = date.year % 10;
  today.daysBefore = daysBeforeMonth.at(static_cast<std::size_t>(date.month - 1));
  // The leap year is judged on the last two digits of the year only.
  today.number = 1000 * today.yearDigit + today.daysBefore + today.day +
                 (today.year2 % 4 == 0 && today.month > 2 ? 1 : 0);
  char text[8];
  std::snprintf(text, sizeof text, "%04d", today.number);
  today.text = text;
  return today;
}

JulianToday julianToday(Clock& clock) {
  return julianDateOf(clock.now());
}

bool checkJulianDate(std::string_view text, int year2, int yearDigit) {
  int dayNumber = 0;
  int y = 0;
  if (text.size() == 4) {
    dayNumber = digitsValue(text.substr(1));
    y = text[0] - '0';
  } else {
    dayNumber = digitsValue(text);
  }
  const int year = y + year2 - yearDigit;
  const int daysInYear = year % 4 == 0 ? 366 : 365;
  return dayNumber == 0 || dayNumber > daysInYear;
}

}  // namespace quillon
