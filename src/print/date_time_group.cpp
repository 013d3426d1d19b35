#include "print/date_time_group.h"

#include <array>

#include "print/sheet_lines.h"

namespace quillon {

namespace {

constexpr std::array<const char*, 12> monthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<int, 12> daysPerMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int largestNumber = 999999;

// February has 29 days when the two-digit year is divisible by 4.
int daysIn(int month, int year) {
  if (month == 2 && (year % 100) % 4 == 0) return 29;
  return daysPerMonth.at(static_cast<std::size_t>(month - 1));
}

struct Date {
  int year;
  int month;
  int day;
};

void moveBackOneDay(Date& date) {
  if (--date.day >= 1) return;
  if (--date.month < 1) {
    date.month = 12;
    --date.year;
  }
  date.day = daysIn(date.month, date.year);
}

void moveForwardOneDay(Date& date) {
  if (++date.day <= daysIn(date.month, date.year)) return;
  date.day = 1;
  if (++date.month > 12) {
    date.month = 1;
    ++date.year;
  }
}

}  // namespace

int signedNumberOf(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  int sign = 1;
  if (text[at] == '-' || text[at] == '+') {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  int value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > largestNumber) value = largestNumber;
  }
  return sign * value;
}

DateTimeGroup dateTimeGroupOf(const DateTime& now, std::string_view offset,
                              std::string_view hoursFromGmt) {
  Date date{now.year, now.month, now.day};
  int hour = now.hour + signedNumberOf(offset) - signedNumberOf(hoursFromGmt);
  while (hour < 0) {
    hour += 24;
    moveBackOneDay(date);
  }
  while (hour > 23) {
    hour -= 24;
    moveForwardOneDay(date);
  }
  DateTimeGroup group;
  group.text = twoDigits(date.day) + twoDigits(hour) + twoDigits(now.minute) + "Z";
  group.month = monthNames.at(static_cast<std::size_t>(date.month - 1));
  group.year2 = ((date.year % 100) + 100) % 100;
  return group;
}

}  // namespace quillon
