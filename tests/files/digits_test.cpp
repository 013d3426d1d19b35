#include "files/digits.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Digits, AllDigitsAndTheirValue) {
  EXPECT_TRUE(allDigits("0123456789"));
  EXPECT_TRUE(allDigits(""));
  EXPECT_FALSE(allDigits("12A4"));
  EXPECT_FALSE(allDigits(" 12"));
  EXPECT_EQ(digitsValue("0045"), 45);
  EXPECT_EQ(digitsValue("366"), 366);
}

TEST(Digits, LeadingNumberIsReadAsATypedNumber) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"0999", 999}, {" 12", 12}, {"12A4", 12}, {"1 2", 1}, {"A1", 0},
      {"    ", 0},   {"", 0},     {"0", 0},     {"-5", 0},  {"99999999", 99999},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(leadingNumber("12345", 10000), 10000);
}

}  // namespace
}  // namespace quillon
