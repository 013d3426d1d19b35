#include "files/settings_items.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/failure.h"

namespace quillon {
namespace {

TEST(QuotedItem, BetweenDoubleQuotesWithBlanksForWhatCannotStandInside) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},        {"W12ABC", "\"W12ABC\""}, {"A, B", "\"A, B\""},
      {"A\"B", "\"A B\""}, {"A\r\nB", "\"A  B\""},   {"  ", "\"  \""},
  };
  for (const auto& [value, item] : cases) EXPECT_EQ(quotedItem(value), item) << value;
}

TEST(QuotedItem, ReadsBackAsTheValue) {
  for (const std::string value : {"", "A, B", "MAP SALES, INC.", "  X"}) {
    const std::string bytes = quotedItem(value) + "\r\n";
    SettingsItems items(bytes);
    EXPECT_EQ(items.readText(), value);
  }
}

// A number of up to nine digits, which any int holds, is read; one of more
// is refused as bad file data (75).
TEST(SettingsNumber, UpToNineDigitsWithASign) {
  const std::pair<std::string, int> numbers[] = {
      {"0", 0},
      {"123456789", 123456789},
      {"-999999999", -999999999},
      {" +000000007 ", 7},
  };
  for (const auto& [item, value] : numbers) {
    // The items read from the bytes where they stand, which must outlive them.
    const std::string bytes = item + "\r\n";
    SettingsItems items(bytes);
    EXPECT_EQ(items.readNumber(), value) << item;
  }
  for (const std::string item : {"9999999999", "-1234567890"}) {
    // The items read from the bytes where they stand, which must outlive them.
    const std::string bytes = item + "\r\n";
    SettingsItems items(bytes);
    try {
      items.readNumber();
      ADD_FAILURE() << "no failure for " << item;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), errors::badFileData) << item;
    }
  }
}

}  // namespace
}  // namespace quillon
