#include "ui/line_template.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "support/failure_of.h"

namespace quillon {
namespace {

using testing::errorOf;

TEST(LineTemplate, ChecklistLineInFourPieces) {
  LineTemplate line("###   \\              \\        \\\\          #####");
  const std::string number = line.formatNumber(7);
  const std::string stock = line.formatText("ABC");
  const std::string unit = line.formatText("EA");
  const std::string quantity = line.formatNumber(25);
  EXPECT_EQ(number, "  7   ");
  EXPECT_EQ(stock, "ABC" + std::string(13, ' ') + std::string(8, ' '));
  EXPECT_EQ(unit, "EA" + std::string(10, ' '));
  EXPECT_EQ(quantity, "   25");
  EXPECT_EQ((number + stock + unit + quantity).size(), 47u);
}

TEST(LineTemplate, TheCursorStartsAgainAfterTheLastField) {
  LineTemplate line("<###>");
  EXPECT_EQ(line.formatNumber(1), "<  1>");
  EXPECT_EQ(line.formatNumber(22), "< 22>");
}

struct NumberCase {
  std::string pattern;
  double value;
  std::string printed;
};

TEST(LineTemplate, NumberFields) {
  const NumberCase cases[] = {
      {"#####", 123456, "%123456"}, {"#####", 99999, "99999"}, {"#####", 0, "    0"},
      {"###", -12, "-12"},          {"###", -123, "%-123"},    {"####", 2.4, "   2"},
      {"####", 2.6, "   3"},        {"#", 10, "%10"},
  };
  for (const auto& c : cases) {
    LineTemplate line(c.pattern);
    EXPECT_EQ(line.formatNumber(c.value), c.printed) << c.pattern << " " << c.value;
  }
}

struct TextCase {
  std::string pattern;
  std::string value;
  std::string printed;
};

TEST(LineTemplate, TextFields) {
  const TextCase cases[] = {
      {"!", "", " "},
      {"!", "XYZ", "X"},
      {"[&]", "any length", "[any length]"},
      {"[&]", "", "[]"},
      {"\\  \\", "ABCDEF", "ABCD"},
      {"\\  \\", "AB", "AB  "},
      {"\\\\", "ABC", "AB"},
      {"Name: & (end)", "SMITH", "Name: SMITH (end)"},
      {"_#_!&", "X", "#!X"},
      {"&_", "X", "X_"},
  };
  for (const auto& c : cases) {
    LineTemplate line(c.pattern);
    EXPECT_EQ(line.formatText(c.value), c.printed) << c.pattern << " " << c.value;
  }
}

TEST(LineTemplate, LiteralTextAfterTheLastFieldComesWithTheLastValue) {
  LineTemplate line("<End of File>            Total Quantity = ##### items.");
  EXPECT_EQ(line.formatNumber(12), "<End of File>            Total Quantity =    12 items.");
}

TEST(LineTemplate, LiteralTextBetweenFieldsComesWithThePrecedingValue) {
  LineTemplate line("& and & done");
  EXPECT_EQ(line.formatText("A"), "A and ");
  EXPECT_EQ(line.formatText("B"), "B done");
}

TEST(LineTemplate, SettingATemplateStartsAtItsBeginning) {
  LineTemplate line("## & ##");
  EXPECT_EQ(line.formatNumber(1), " 1 ");
  line.setTemplate("& ##");
  EXPECT_EQ(line.formatText("A"), "A ");
}

TEST(LineTemplate, ABackslashWithoutItsClosingBackslashIsError5) {
  for (const std::string pattern : {"\\  ", "\\ x \\", "ab \\"}) {
    LineTemplate line(pattern);
    EXPECT_EQ(errorOf([&] { line.formatText("A"); }), errors::badTemplate) << pattern;
  }
}

TEST(LineTemplate, ATemplateWithoutAFieldIsError5) {
  LineTemplate line("no field here");
  EXPECT_EQ(errorOf([&] { line.formatText("A"); }), errors::badTemplate);
}

TEST(LineTemplate, AValueOfTheWrongKindIsError13) {
  LineTemplate numberField("###");
  EXPECT_EQ(errorOf([&] { numberField.formatText("A"); }), errors::typeMismatch);
  for (const std::string pattern : {"!", "&", "\\ \\"}) {
    LineTemplate textField(pattern);
    EXPECT_EQ(errorOf([&] { textField.formatNumber(1); }), errors::typeMismatch) << pattern;
  }
}

}  // namespace
}  // namespace quillon
