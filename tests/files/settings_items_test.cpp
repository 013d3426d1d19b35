#include "files/settings_items.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace quillon
