#include "files/julian_date.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct JulianCase {
  DateTime date;
  const char* text;
};

TEST(JulianToday, JulianDateOfTheDay) {
  const JulianCase cases[] = {
      {{1987, 1, 1}, "7001"},   {{1991, 3, 1}, "1060"},   {{1992, 3, 1}, "2061"},
      {{1988, 12, 31}, "8366"}, {{2000, 3, 1}, "0061"},   {{1988, 5, 21}, "8142"},
      {{1990, 2, 14}, "0045"},  {{2026, 12, 22}, "6356"}, {{2024, 2, 29}, "4060"},
  };
  for (const auto& c : cases) {
    const JulianToday today = julianDateOf(c.date);
    EXPECT_EQ(today.text, c.text) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(JulianToday, BrokenDownDate) {
  const JulianToday today = julianDateOf({1988, 5, 21});
  EXPECT_EQ(today.month, 5);
  EXPECT_EQ(today.day, 21);
  EXPECT_EQ(today.year2, 88);
  EXPECT_EQ(today.yearDigit, 8);
  EXPECT_EQ(today.daysBefore, 120);
  EXPECT_EQ(today.number, 8142);
}

TEST(JulianToday, ComesFromTheClock) {
  struct FixedClock : Clock {
    DateTime now() override { return {1990, 2, 14, 9, 0}; }
  } clock;
  EXPECT_EQ(julianToday(clock).text, "0045");
}

struct CheckCase {
  const char* text;
  int year2;
  int yearDigit;
  bool invalid;
};

TEST(CheckJulianDate, DayNumberAgainstTheYearOfTheDecade) {
  const CheckCase cases[] = {
      {"8366", 88, 8, false}, {"7366", 88, 8, true},  {"0000", 88, 8, true},
      {"9365", 88, 8, false}, {"366", 88, 8, false},  {"366", 91, 1, true},
      {"0", 88, 8, true},     {"1", 88, 8, false},    {"8367", 88, 8, true},
      {"7365", 88, 8, false}, {"2366", 91, 1, false}, {"8001", 88, 8, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkJulianDate(c.text, c.year2, c.yearDigit), c.invalid)
        << c.text << " in " << c.year2;
  }
}

}  // namespace
}  // namespace quillon
