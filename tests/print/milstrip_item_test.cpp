#include "print/milstrip_item.h"

#include <gtest/gtest.h>

#include "core/order_record.h"
#include "support/print_fixtures.h"

namespace quillon {
namespace {

using testing::plainItem;

TEST(MilstripItem, AllBlankOptionalFieldsSpillOverToLineTwo) {
  MilstripRunState run;
  const MilstripText text = formatMilstripItem(recordText(plainItem()), run);
  EXPECT_EQ(text.line1, "1.  A0D/RT1/0/7654ABC123/EA/00010/W12ABC/8142/0001/BLNK/BLNK/");
  EXPECT_EQ(text.line1.size(), 61u);
  EXPECT_EQ(text.line2, "BLNK/BLNK/BLNK/BLNK/15.");
  EXPECT_EQ(run.itemCounter, 1);
}

TEST(MilstripItem, FilledFieldsMoveToLineTwoAfterTheProjectCode) {
  OrderRecord item = plainItem();
  item.stockNumber = "AB";
  item.demandCode = "R";
  item.signalCode = "A";
  item.fundCode = "NS";
  item.projectCode = "X1Z";
  MilstripRunState run;
  const MilstripText text = formatMilstripItem(recordText(item), run);
  // 60 characters after the fund code piece are not too many; the project
  // code piece makes line 1 too long.
  EXPECT_EQ(text.line1, "1.  A0D/RT1/0/AB/EA/00010/W12ABC/8142/0001/R/BLNK/A/NS/BLNK/X1Z/");
  EXPECT_EQ(text.line2, "15.");
}

TEST(MilstripItem, EmptyFieldsAreBlnkWhilePiecesAAndEStandAsTheyAre) {
  OrderRecord item = plainItem();
  item.docId = "";
  item.routingId = "";
  item.mediaStatus = "";
  item.stockNumber = "A";
  item.unitOfIssue = "";
  item.demandCode = "R";
  item.supplementaryAddress = "Y12345";
  item.signalCode = "A";
  MilstripRunState run;
  const MilstripText text = formatMilstripItem(recordText(item), run);
  // Pieces a and e stand as they are, blanks included.
  EXPECT_EQ(text.line1, "1.     /   /BLNK/A/BLNK/00010/W12ABC/8142/0001/R/Y12345/A/BLNK/BLNK/");
  EXPECT_EQ(text.line2, "BLNK/15.");
}

struct TailCase {
  const char* rdd;
  const char* advice;
  const char* management;
  const char* tail;
};

TEST(MilstripItem, TailByRequiredDateAdviceAndManagementCode) {
  const TailCase cases[] = {
      {"", "", "", "15."},
      {"", "", "F", "15/BLNK/BLNK/BLNK/F."},
      {"", "2B", "", "15/BLNK/2B."},
      {"", "2B", "F", "15/BLNK/2B/BLNK/F."},
      {"999", "", "", "15/999."},
      {"999", "", "F", "15/999/BLNK/BLNK/F."},
      {"999", "2B", "", "15/999/2B."},
      {"999", "2B", "F", "15/999/2B/BLNK/F."},
  };
  for (const auto& c : cases) {
    OrderRecord item = plainItem();
    item.requiredDeliveryDate = c.rdd;
    item.adviceCode = c.advice;
    item.managementCode = c.management;
    MilstripRunState run;
    const MilstripText text = formatMilstripItem(recordText(item), run);
    EXPECT_EQ(text.line2, std::string("BLNK/BLNK/BLNK/BLNK/") + c.tail)
        << c.rdd << "|" << c.advice << "|" << c.management;
  }
}

TEST(MilstripItem, CounterRunsAcrossItemsWithoutLeadingBlank) {
  MilstripRunState run;
  run.itemCounter = 9;
  const MilstripText text = formatMilstripItem(recordText(plainItem()), run);
  EXPECT_EQ(text.line1.substr(0, 10), "10.  A0D/R");
  EXPECT_EQ(run.itemCounter, 10);
  // Line 1 is one character longer, still passing 60 only after the
  // supplementary address piece.
  EXPECT_EQ(text.line1, "10.  A0D/RT1/0/7654ABC123/EA/00010/W12ABC/8142/0001/BLNK/BLNK/");
  EXPECT_EQ(text.line2, "BLNK/BLNK/BLNK/BLNK/15.");
}

TEST(MilstripItem, BlankPriorityIsAppendedAsTwoBlanks) {
  OrderRecord item = plainItem();
  item.priority = "";
  item.adviceCode = "2B";
  MilstripRunState run;
  EXPECT_EQ(formatMilstripItem(recordText(item), run).line2, "BLNK/BLNK/BLNK/BLNK/  /BLNK/2B.");
}

TEST(MilstripItem, BlankStockNumberTakesThePreviousItemsLength) {
  OrderRecord blankStock = plainItem();
  blankStock.stockNumber = "";
  MilstripRunState run;
  // The first item of a run has no previous length: the piece is "/" alone.
  EXPECT_EQ(formatMilstripItem(recordText(blankStock), run).line1,
            "1.  A0D/RT1/0//EA/00010/W12ABC/8142/0001/BLNK/BLNK/BLNK/BLNK/BLNK/");

  OrderRecord spaced = plainItem();
  spaced.stockNumber = "76 54";
  formatMilstripItem(recordText(spaced), run);
  const MilstripText text = formatMilstripItem(recordText(blankStock), run);
  EXPECT_EQ(text.line1, "3.  A0D/RT1/0/     /EA/00010/W12ABC/8142/0001/BLNK/BLNK/BLNK/");
  EXPECT_EQ(text.line2, "BLNK/BLNK/BLNK/15.");
  EXPECT_EQ(run.lastStockLength, 5);
}

TEST(MilstripItem, FullStockNumberKeepsInnerBlanks) {
  OrderRecord item = plainItem();
  item.stockNumber = "1234 6789012 45";
  MilstripRunState run;
  const MilstripText text = formatMilstripItem(recordText(item), run);
  EXPECT_EQ(text.line1.substr(0, 33), "1.  A0D/RT1/0/1234 6789012 45/EA/");
  EXPECT_EQ(run.lastStockLength, 15);
}

}  // namespace
}  // namespace quillon
