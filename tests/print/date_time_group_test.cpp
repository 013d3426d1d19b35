#include "print/date_time_group.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct GroupCase {
  DateTime now;
  const char* offset;
  const char* hoursFromGmt;
  const char* text;
  const char* month;
  int year2;
};

TEST(DateTimeGroup, MovesTheDateAcrossDaysMonthsAndYears) {
  const GroupCase cases[] = {
      // Hour 32: into the next year.
      {{1988, 12, 31, 22, 30}, "05", "-5", "010830Z", "JAN", 89},
      // Hour -7: back into a leap February.
      {{1988, 3, 1, 5, 10}, "00", "12", "291710Z", "FEB", 88},
      {{1989, 3, 1, 5, 10}, "00", "12", "281710Z", "FEB", 89},
      // Back from the first of January.
      {{1989, 1, 1, 3, 0}, "0", "5", "312200Z", "DEC", 88},
      // Past the end of a 30-day month.
      {{1988, 4, 30, 23, 59}, "1", "0", "010059Z", "MAY", 88},
      // No change at all.
      {{1988, 5, 21, 10, 30}, "", "", "211030Z", "MAY", 88},
      // Hour 0 and hour 23 stay on the day.
      {{1988, 5, 21, 5, 7}, "0", "5", "210007Z", "MAY", 88},
      {{1988, 5, 21, 5, 7}, "24", "6", "212307Z", "MAY", 88},
  };
  for (const auto& c : cases) {
    const DateTimeGroup group = dateTimeGroupOf(c.now, c.offset, c.hoursFromGmt);
    EXPECT_EQ(group.text, c.text) << c.offset << " " << c.hoursFromGmt;
    EXPECT_EQ(group.month, c.month) << c.text;
    EXPECT_EQ(group.year2, c.year2) << c.text;
  }
}

TEST(DateTimeGroup, ReadsTypedNumbersWithTheirSign) {
  EXPECT_EQ(signedNumberOf("05"), 5);
  EXPECT_EQ(signedNumberOf("-5"), -5);
  EXPECT_EQ(signedNumberOf("-12"), -12);
  EXPECT_EQ(signedNumberOf(" 7"), 7);
  EXPECT_EQ(signedNumberOf(""), 0);
  EXPECT_EQ(signedNumberOf("-"), 0);
  EXPECT_EQ(signedNumberOf("AB"), 0);
  EXPECT_EQ(signedNumberOf("1A"), 1);
  EXPECT_EQ(signedNumberOf("99999999999999"), 999999);
}

TEST(DateTimeGroup, HandEditedHugeOffsetStillEnds) {
  const DateTimeGroup group = dateTimeGroupOf({1988, 1, 1, 0, 0}, "999999999", "");
  EXPECT_EQ(group.text.size(), 7u);
  EXPECT_EQ(group.text.back(), 'Z');
}

}  // namespace
}  // namespace quillon
