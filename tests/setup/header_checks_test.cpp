#include "setup/header_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

struct CheckCase {
  std::string entry;
  bool passes;
};

using Check = bool (*)(std::string_view);

void expectTable(Check check, const std::vector<CheckCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(check(c.entry), c.passes) << "entry \"" << c.entry << "\"";
}

TEST(HeaderChecks, Book) {
  expectTable(isBook, {{"", true},
                       {"   ", true},
                       {"YES", true},
                       {"NO", true},
                       {"NO ", true},
                       {"YE", false},
                       {"N", false},
                       {"Y", false},
                       {" NO", false},
                       {"  ", false},
                       {"YEP", false}});
}

TEST(HeaderChecks, Precedence) {
  expectTable(isPrecedence, {{"RR", true},
                             {"PP", true},
                             {"OO", true},
                             {"ZZ", true},
                             {"", false},
                             {"  ", false},
                             {"R", false},
                             {"RP", false},
                             {"00", false}});
}

TEST(HeaderChecks, InformationPrecedenceAgainstEachAct) {
  struct Row {
    std::string act;
    std::vector<std::string> passing;
    std::vector<std::string> refused;
  };
  const std::vector<Row> rows{
      {"RR", {"RR", "", "  "}, {"PP", "OO", "ZZ"}},
      {"PP", {"RR", "PP", "", "  "}, {"OO", "ZZ"}},
      {"OO", {"RR", "PP", "OO", "", "  "}, {"ZZ"}},
      {"ZZ", {"RR", "PP", "OO", "ZZ", "", "  "}, {}},
  };
  for (const auto& row : rows) {
    for (const auto& info : row.passing)
      EXPECT_TRUE(isInformationPrecedence(info, row.act)) << info << " against " << row.act;
    for (const auto& info : row.refused)
      EXPECT_FALSE(isInformationPrecedence(info, row.act)) << info << " against " << row.act;
    for (const std::string other : {"XX", "R", " R", "R "})
      EXPECT_FALSE(isInformationPrecedence(other, row.act)) << other << " against " << row.act;
  }
}

TEST(HeaderChecks, InformationPrecedenceWithAnActThatIsNoCodeTakesOnlyBlanks) {
  EXPECT_TRUE(isInformationPrecedence("", "XX"));
  EXPECT_TRUE(isInformationPrecedence("  ", ""));
  EXPECT_FALSE(isInformationPrecedence("RR", "XX"));
}

TEST(HeaderChecks, YesNo) {
  expectTable(isYesNo, {{"Y", true}, {"N", true}, {"", false}, {" ", false}, {"X", false}});
}

TEST(HeaderChecks, HourOffset) {
  expectTable(isHourOffset, {{"0", true},
                             {"24", true},
                             {"024", true},
                             {"5", true},
                             {"05", true},
                             {"000", true},
                             {"25", false},
                             {"-1", false},
                             {"1A", false},
                             {" 5", false},
                             {"999", false},
                             {"", true}});
}

TEST(HeaderChecks, ZoneOffset) {
  expectTable(isZoneOffset, {{"-05", true},
                             {"12", true},
                             {"-12", true},
                             {"0", true},
                             {"-0", true},
                             {"012", true},
                             {"-", true},
                             {"-13", false},
                             {"13", false},
                             {"+5", false},
                             {"--5", false},
                             {"5-", false},
                             {"1-2", false},
                             {"-1A", false},
                             {" 5", false},
                             {"", true}});
}

TEST(HeaderChecks, RequiredDate) {
  expectTable(isRequiredDate,
              {{"", true}, {"A", false}, {"12", false}, {"1/5", true}, {"MAY 1988", true}});
}

}  // namespace
}  // namespace quillon
