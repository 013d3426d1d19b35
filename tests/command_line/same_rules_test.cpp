// One table of entries, each run through the order screen (option 1 on the
// in-memory console, the clerk typing it into its field) and through the
// command line's import (a CSV row with it in its column): both take or
// refuse it alike, and what both store is the same record, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "command_line/column_names.h"
#include "command_line/command_rig.h"
#include "command_line/item_rows.h"
#include "core/return_to_main_menu.h"
#include "entry/create_order.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

struct EntryCase {
  const char* name;
  Field field;
  const char* typed;  // as the clerk types it, and as the cell holds it
  bool accepted;
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
  return out << c.name;
}

// The fields in the order the order screen visits them.
constexpr std::array<Field, 17> screenOrder{{
    Field::requisitioner,
    Field::docId,
    Field::routingId,
    Field::mediaStatus,
    Field::stockNumber,
    Field::unitOfIssue,
    Field::quantity,
    Field::julianDate,
    Field::demandCode,
    Field::supplementaryAddress,
    Field::signalCode,
    Field::fundCode,
    Field::projectCode,
    Field::priority,
    Field::requiredDeliveryDate,
    Field::adviceCode,
    Field::managementCode,
}};

// Typed into a field: the characters, and RETURN when they do not fill it.
void typeInto(MemoryConsole& console, Field field, const std::string& text) {
  console.type(text);
  if (static_cast<int>(text.size()) < widthOf(field)) console.press(Key::enter);
}

// Option 1 with the case's entry typed into its field and every other field
// kept, but for a stock number and a quantity; then the save box. A refused
// entry leaves the clerk in the field, and ESC ends the order unsaved.
void keyTheItem(Rig& rig, const EntryCase& c) {
  for (const Field field : screenOrder) {
    if (field == c.field) {
      typeInto(rig.console, field, c.typed);
      if (!c.accepted) break;
    } else if (field == Field::stockNumber) {
      typeInto(rig.console, field, "ABCDE12345");
    } else if (field == Field::quantity) {
      typeInto(rig.console, field, "00010");
    } else {
      rig.console.press(Key::enter);
    }
  }
  if (c.accepted) rig.console.press(Key::enter);  // the save box
  rig.console.press(Key::escape);
  EXPECT_THROW(createOrder(rig.ctx), ReturnToMainMenu) << rig.console.dump();
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

// A cell in CSV quotes, doubling a quote in it.
std::string quoted(const std::string& cell) {
  std::string text = "\"";
  for (const char ch : cell) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return text + "\"";
}

// The CSV of one row: the stock number and the quantity the screen got, and
// the case's field with its entry.
std::string csvOf(const EntryCase& c) {
  std::string heading = "stockNumber,quantity";
  std::string row = "ABCDE12345,00010";
  if (c.field == Field::stockNumber) {
    row = quoted(c.typed) + ",00010";
  } else if (c.field == Field::quantity) {
    row = "ABCDE12345," + quoted(c.typed);
  } else {
    heading += "," + std::string(nameOf(c.field));
    row += "," + quoted(c.typed);
  }
  return heading + "\r\n" + row + "\r\n";
}

// Runs of blanks between a help line's columns read as a comma.
std::string asOneLine(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  for (std::size_t gap; (gap = row.find("  ")) != std::string::npos;) {
    row.replace(gap, row.find_first_not_of(' ', gap) - gap, ", ");
  }
  return row;
}

class SameRules : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SameRules, TheOrderScreenAndTheImportTakeOrRefuseAlike) {
  const EntryCase& c = GetParam();
  Rig screen;
  writeDefinition(screen, standardDefaults());
  keyTheItem(screen, c);

  CommandRig command;
  writeDefinition(command.rig, standardDefaults());
  const int status = command.run({"import", "-"}, csvOf(c));

  EXPECT_EQ(screen.console.bells() == 0, c.accepted) << screen.console.dump();
  EXPECT_EQ(status, c.accepted ? 0 : 1) << command.err.str();
  EXPECT_EQ(screen.folder.exists(todaysFile), c.accepted);
  EXPECT_EQ(command.rig.folder.exists(todaysFile), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(command.rig.folder.read(todaysFile), screen.folder.read(todaysFile));
    EXPECT_EQ(command.out.str(), "1 item appended to MAP8142.ORD (serial 0001)\n");
    EXPECT_EQ(command.err.str(), "");
    return;
  }
  // The reason told is the help of the field the clerk was kept in.
  const std::string said = command.err.str();
  const std::string start = std::string("-:2: ") + std::string(nameOf(c.field)) + " \"" + c.typed +
                            "\": " + asOneLine(screen.console.row(22));
  EXPECT_EQ(said.rfind(start, 0), 0u) << said;
  for (const int row : {23, 24}) {
    EXPECT_NE(said.find(asOneLine(screen.console.row(row))), std::string::npos) << said;
  }
  EXPECT_NE(said.find("nothing appended to MAP8142.ORD"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SameRules,
    ::testing::Values(
        EntryCase{"RequisitionerOfSix", Field::requisitioner, "N00123", true},
        EntryCase{"RequisitionerInSmallLetters", Field::requisitioner, "n00abc", true},
        EntryCase{"RequisitionerShort", Field::requisitioner, "ABC", false},
        EntryCase{"RequisitionerOfSixBlanks", Field::requisitioner, "      ", false},
        EntryCase{"DocIdWithDigitZero", Field::docId, "A0D", true},
        EntryCase{"DocIdWithLetterO", Field::docId, "AOD", false},
        EntryCase{"DocIdInSmallLetters", Field::docId, "a04", true},
        EntryCase{"DocIdBlankOnTheOrderScreen", Field::docId, "   ", false},
        EntryCase{"DocIdShorterThanItsMinimum", Field::docId, "A0", false},
        EntryCase{"RoutingIdRT4", Field::routingId, "RT4", true},
        EntryCase{"RoutingIdRT5", Field::routingId, "RT5", false},
        EntryCase{"MediaStatus5", Field::mediaStatus, "5", true},
        EntryCase{"MediaStatus1", Field::mediaStatus, "1", false},
        EntryCase{"MediaStatusBlankEmptiesIt", Field::mediaStatus, " ", true},
        EntryCase{"StockNumberBlanksInFrontBecomeX", Field::stockNumber, "AB CD 1234", true},
        EntryCase{"StockNumberFullWidth", Field::stockNumber, "123456789012345", true},
        EntryCase{"StockNumberSmallLetters", Field::stockNumber, "abcdef", true},
        EntryCase{"StockNumberWithAHyphen", Field::stockNumber, "AB-CD1", false},
        EntryCase{"StockNumberShort", Field::stockNumber, "ABCDE", false},
        EntryCase{"UnitOfIssuePD", Field::unitOfIssue, "PD", true},
        EntryCase{"UnitOfIssueOneLetter", Field::unitOfIssue, "E", false},
        EntryCase{"UnitOfIssueBlanksEmptyIt", Field::unitOfIssue, "  ", true},
        EntryCase{"QuantityOfFiveDigits", Field::quantity, "00012", true},
        EntryCase{"QuantityWithABlank", Field::quantity, "1 000", false},
        EntryCase{"QuantityWithALetter", Field::quantity, "0001A", false},
        EntryCase{"DateOfThisDecade", Field::julianDate, "8100", true},
        EntryCase{"DateOfThreeDigits", Field::julianDate, "123", true},
        EntryCase{"DateWithALetter", Field::julianDate, "8A10", false},
        EntryCase{"DateOfDayZero", Field::julianDate, "0000", false},
        EntryCase{"DateDay366OfACommonYear", Field::julianDate, "7366", false},
        EntryCase{"DateDay366OfALeapYear", Field::julianDate, "8366", true},
        EntryCase{"DemandCodeN", Field::demandCode, "N", true},
        EntryCase{"DemandCodeX", Field::demandCode, "X", false},
        EntryCase{"SupplementaryAddressOfSix", Field::supplementaryAddress, "W99XYZ", true},
        EntryCase{"SupplementaryAddressOfFive", Field::supplementaryAddress, "W99XY", false},
        EntryCase{"SupplementaryAddressBlanksEmptyIt", Field::supplementaryAddress, "      ", true},
        EntryCase{"SignalCodeM", Field::signalCode, "M", true},
        EntryCase{"SignalCodeZ", Field::signalCode, "Z", false},
        EntryCase{"FundCodeFX", Field::fundCode, "FX", true},
        EntryCase{"FundCodeXX", Field::fundCode, "XX", false},
        EntryCase{"ProjectCodeOfOneCharacter", Field::projectCode, "X", true},
        EntryCase{"ProjectCodeWithAComma", Field::projectCode, "A,B", true},
        EntryCase{"Priority07", Field::priority, "07", true},
        EntryCase{"Priority16", Field::priority, "16", false},
        EntryCase{"Priority00", Field::priority, "00", false},
        EntryCase{"PriorityOneDigit", Field::priority, "7", false},
        EntryCase{"PriorityBlankOnTheOrderScreen", Field::priority, "  ", false},
        EntryCase{"DeliveryDay120", Field::requiredDeliveryDate, "120", true},
        EntryCase{"DeliveryDay366OfALeapYear", Field::requiredDeliveryDate, "366", true},
        EntryCase{"DeliveryDay367", Field::requiredDeliveryDate, "367", false},
        EntryCase{"DeliveryDayOfTwoDigits", Field::requiredDeliveryDate, "12", false},
        EntryCase{"DeliveryDayBlanksEmptyIt", Field::requiredDeliveryDate, "   ", true},
        EntryCase{"AdviceCode2T", Field::adviceCode, "2T", true},
        EntryCase{"AdviceCode2X", Field::adviceCode, "2X", false},
        EntryCase{"ManagementCodeF", Field::managementCode, "F", true},
        EntryCase{"ManagementCodeG", Field::managementCode, "G", false},
        EntryCase{"ManagementCodeBlankEmptiesIt", Field::managementCode, " ", true}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// The one difference on purpose: a spreadsheet drops a quantity's leading
// zeros, which the clerk types.
TEST(SameRulesButOne, AQuantityOfOneToFourDigitsIsFilledWithZeros) {
  for (const char* typed : {"1", "12", "1234"}) {
    SCOPED_TRACE(typed);
    Rig screen;
    writeDefinition(screen, standardDefaults());
    keyTheItem(screen, {"", Field::quantity, typed, false});
    EXPECT_GT(screen.console.bells(), 0);

    CommandRig command;
    writeDefinition(command.rig, standardDefaults());
    ASSERT_EQ(
        command.run({"import", "-"}, std::string("stockNumber,quantity\n ABCDE1,") + typed + "\n"),
        0)
        << command.err.str();
    std::string quantity = typed;
    quantity.insert(0, 5 - quantity.size(), '0');
    EXPECT_EQ(field(command.rig.folder.read(todaysFile).substr(1, 72), Field::quantity), quantity);
  }
}

}  // namespace
}  // namespace quillon::testing
