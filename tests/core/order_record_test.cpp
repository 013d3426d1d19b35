/*
 * Checks the 72-column text of an order item in both directions: a record laid out as text, and
 * text cut back into fields, single columns or the quantity. Several tests start from one item
 * held twice, as short field values in a record and as the finished text, so a change to either
 * must be made in both. Other tests use sparse records and short texts to pin how blanks are
 * filled in and overlong values cut.
 */
#include "core/order_record.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

OrderRecord exampleRecord() {
  OrderRecord record;
  record.docId = "A0D";
  record.routingId = "RT1";
  record.mediaStatus = "0";
  record.stockNumber = "ABCDE12345";
  record.unitOfIssue = "EA";
  record.quantity = "00010";
  record.requisitioner = "W12ABC";
  record.julianDate = "8142";
  record.serial = "0001";
  record.demandCode = "R";
  record.signalCode = "A";
  record.fundCode = "NS";
  record.priority = "15";
  record.adviceCode = "2B";
  record.managementCode = "F";
  return record;
}

const std::string exampleText =
    "A0DRT10ABCDE12345     EA00010W12ABC81420001R      ANS      15   2B     F";

TEST(RecordText, TheCardImageOfTheExampleItem) {
  EXPECT_EQ(recordText(exampleRecord()), exampleText);
  EXPECT_EQ(exampleText.size(), recordLength);
}

TEST(RecordText, EmptyRecordIsSeventyTwoBlanks) {
  EXPECT_EQ(recordText(OrderRecord{}), std::string(72, ' '));
}

TEST(RecordText, EveryFieldStandsInItsColumns) {
  // Each field filled with its own letter: the letters show the columns.
  OrderRecord record;
  char letter = 'A';
  // The letters follow the order of recordColumns, so two swapped entries show up as well as a
  // wrong width. Eighteen fields use A to R; columns 54 to 56 and 67 to 71 belong to no field and
  // stay blank.
  for (const auto& column : recordColumns) {
    record.*column.member = std::string(static_cast<std::size_t>(column.width), letter++);
  }
  EXPECT_EQ(recordText(record),
            "AAABBBCDDDDDDDDDDDDDDDEEFFFFFGGGGGGHHHHIIIIJKKKKKKLMM   NNNOOPPPQQ     R");
}

TEST(RecordText, StockNumberIsFilledWithBlanksToColumn22) {
  EXPECT_EQ(recordText(exampleRecord()).substr(7, 15), "ABCDE12345     ");
}

TEST(RecordText, OverlongFieldIsCutToItsWidth) {
  OrderRecord record;
  record.docId = "ABCDEF";
  EXPECT_EQ(recordText(record).substr(0, 4), "ABC ");
}

TEST(RecordFromText, FieldsComeBackFullWidthAndTheTextUnchanged) {
  const OrderRecord read = recordFromText(exampleText);
  EXPECT_EQ(read.stockNumber, "ABCDE12345     ");
  EXPECT_EQ(read.supplementaryAddress, "      ");
  EXPECT_EQ(read.serial, "0001");
  EXPECT_EQ(read.managementCode, "F");
  EXPECT_EQ(recordText(read), exampleText);
}

TEST(RecordFromText, ShortTextCountsAsFilledWithBlanks) {
  const OrderRecord read = recordFromText("A0D");
  EXPECT_EQ(read.docId, "A0D");
  EXPECT_EQ(read.managementCode, " ");
  EXPECT_EQ(recordText(read), "A0D" + std::string(69, ' '));
}

TEST(RecordColumnsText, ColumnsBeyondTheTextAreBlanks) {
  EXPECT_EQ(field(exampleText, Field::serial), "0001");
  // The field stands in columns 4 to 6, so five characters give D, E and one filling blank.
  EXPECT_EQ(field("ABCDE", Field::routingId), "DE ");
  EXPECT_EQ(field("ABC", Field::unitOfIssue), "  ");
}

TEST(IsBlank, OnlyBlanksOrNothing) {
  EXPECT_TRUE(isBlank(""));
  EXPECT_TRUE(isBlank("    "));
  EXPECT_FALSE(isBlank("  A "));
}

TEST(RecordQuantity, IsTheNumberInItsColumns) {
  const auto withQuantity = [](const std::string& quantity) {
    OrderRecord record = exampleRecord();
    record.quantity = quantity;
    return recordText(record);
  };
  EXPECT_EQ(quantityOf(withQuantity("00025")), 25);
  EXPECT_EQ(quantityOf(withQuantity("  7  ")), 7);
  EXPECT_EQ(quantityOf(withQuantity("")), 0);
  // After leading blanks, reading stops at the first character that is no digit: 12X45 gives 12,
  // not 0 or 1245.
  EXPECT_EQ(quantityOf(withQuantity("12X45")), 12);
  EXPECT_EQ(quantityOf(""), 0);
}

}  // namespace
}  // namespace quillon
