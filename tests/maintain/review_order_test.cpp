#include "maintain/review_order.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/failure.h"
#include "core/order_record.h"
#include "core/return_to_main_menu.h"
#include "files/order_file.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

const std::string checklistHeading = "No.   ZEB Stock Number       Unit       Quantity";
const std::string rawHeading =
    "No.  DOCridM<stock  number>UIquantREQNERdateSERLdSUPPLMsFC   PROprRDDac     M";
const std::string pageOneRow = "Order File MAP8142.ORD" + std::string(48, ' ') + "Page  1";
const std::string pageTwoRow = "Order File MAP8142.ORD" + std::string(48, ' ') + "Page  2";
const std::string pausePrompt = "(Press Any Key to Continue)";
const std::string crlf = "\r\n";

std::string itemRecord(int number, const std::string& stock = "", const std::string& unit = "EA",
                       const std::string& quantity = "00001") {
  OrderRecord record;
  record.docId = "A0A";
  record.routingId = "ZEB";
  record.mediaStatus = "S";
  record.stockNumber = stock.empty() ? "STOCK" + std::to_string(number) : stock;
  record.unitOfIssue = unit;
  record.quantity = quantity;
  record.requisitioner = "W12345";
  record.julianDate = "8142";
  record.serial = std::to_string(1000 + number);
  record.managementCode = "F";
  return recordText(record);
}

std::string totalRow(const std::string& total) {
  return "<End of File>            Total Quantity = " + total;
}

std::string checklistRow(int number, const std::string& stock, const std::string& unit,
                         const std::string& quantity) {
  const auto right = [](std::string text, std::size_t width) {
    return std::string(width - text.size(), ' ') + text;
  };
  std::string stockField = stock;
  stockField.resize(16, ' ');
  std::string unitField = unit;
  unitField.resize(2, ' ');
  return right(std::to_string(number), 3) + "   " + stockField + std::string(8, ' ') + unitField +
         std::string(10, ' ') + right(quantity, 5);
}

// An order file of `count` records of quantity 1.
std::vector<std::string> writeOrderFile(Rig& rig, int count) {
  std::vector<std::string> records;
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    records.push_back(itemRecord(n));
    bytes += orderFileLine(records.back());
  }
  rig.folder.write("MAP8142.ORD", bytes);
  return records;
}

int openFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

TEST(ReviewOrder, SeventeenRecordsFillOnePageWithTheTotalBelow) {
  Rig rig;
  writeOrderFile(rig, 17);
  rig.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.row(1), pageOneRow);
  EXPECT_EQ(rig.console.row(2), "");
  EXPECT_EQ(rig.console.row(3), checklistHeading);
  EXPECT_EQ(rig.console.row(4), "");
  for (int n = 1; n <= 17; ++n) {
    EXPECT_EQ(rig.console.row(4 + n), checklistRow(n, "STOCK" + std::to_string(n), "EA", "1"));
  }
  EXPECT_EQ(rig.console.row(22), "");
  EXPECT_EQ(rig.console.row(23), totalRow("   17"));
  EXPECT_EQ(rig.console.row(24), pausePrompt);
  EXPECT_EQ(rig.console.bells(), 0);
}

TEST(ReviewOrder, TheEighteenthRecordComesOnPageTwoAfterThePause) {
  Rig rig;
  writeOrderFile(rig, 18);
  rig.console.press({"MAP8142", Key::enter, Key::enter});
  EXPECT_THROW(reviewOrder(rig.ctx), ConsoleClosed);  // the keys end at the first pause
  EXPECT_EQ(rig.console.row(1), pageOneRow);
  EXPECT_EQ(rig.console.row(21), checklistRow(17, "STOCK17", "EA", "1"));
  EXPECT_EQ(rig.console.row(22), "");
  EXPECT_EQ(rig.console.row(23), "");
  EXPECT_EQ(rig.console.row(24), pausePrompt);

  Rig second;
  writeOrderFile(second, 18);
  second.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  EXPECT_THROW(reviewOrder(second.ctx), ConsoleClosed);  // the keys end at the last pause
  EXPECT_EQ(second.console.row(1), pageTwoRow);
  EXPECT_EQ(second.console.row(3), checklistHeading);
  EXPECT_EQ(second.console.row(5), checklistRow(18, "STOCK18", "EA", "1"));
  EXPECT_EQ(second.console.row(6), "");
  EXPECT_EQ(second.console.row(7), totalRow("   18"));
  EXPECT_EQ(second.console.row(24), pausePrompt);
  for (int row = 8; row <= 23; ++row) EXPECT_EQ(second.console.row(row), "") << row;
}

TEST(ReviewOrder, AnEmptyFileShowsTheHeadingAndATotalOfNought) {
  Rig rig;
  rig.folder.write("MAP8142.ORD", "");
  rig.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(1), pageOneRow);
  EXPECT_EQ(rig.console.row(3), checklistHeading);
  EXPECT_EQ(rig.console.row(5), "");
  EXPECT_EQ(rig.console.row(6), totalRow("    0"));
  EXPECT_EQ(rig.console.row(24), pausePrompt);
}

TEST(ReviewOrder, TheChecklistLineOfRecordSeven) {
  Rig rig;
  std::string bytes;
  for (int n = 1; n <= 6; ++n) bytes += orderFileLine(itemRecord(n));
  bytes += orderFileLine(itemRecord(7, "ABCDE12345", "EA", "00025"));
  rig.folder.write("MAP8142.ORD", bytes);
  rig.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  reviewOrder(rig.ctx);
  const std::string expected =
      "  7   ABCDE12345      " + std::string(8, ' ') + "EA" + std::string(10, ' ') + "   25";
  EXPECT_EQ(rig.console.row(11), expected);
  EXPECT_EQ(expected.size(), 47u);
  EXPECT_EQ(rig.console.row(13), totalRow("   31"));
}

TEST(ReviewOrder, ATotalAboveTheFieldIsWrittenInFullWithAPercentSign) {
  Rig rig;
  rig.folder.write("MAP8142.ORD", orderFileLine(itemRecord(1, "A", "EA", "99999")) +
                                      orderFileLine(itemRecord(2, "B", "EA", "99999")) +
                                      orderFileLine(itemRecord(3, "C", "EA", "00005")));
  rig.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(5), checklistRow(1, "A", "EA", "99999"));
  EXPECT_EQ(rig.console.row(6), checklistRow(2, "B", "EA", "99999"));
  EXPECT_EQ(rig.console.row(9), totalRow("%200003"));
}

TEST(ReviewOrder, RawRecordsOnTheScreen) {
  Rig rig;
  const auto records = writeOrderFile(rig, 2);
  rig.console.press({"MAP8142", Key::enter, "R", "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(3), rawHeading);
  EXPECT_EQ(rig.console.textAt(5, 1, 80), "  1  " + records[0] + "   ");
  EXPECT_EQ(rig.console.textAt(6, 1, 80), "  2  " + records[1] + "   ");
  EXPECT_EQ(rig.console.row(8), totalRow("    2"));
}

TEST(ReviewOrder, TheNamePromptAsksUntilAnExistingMapFileIsNamed) {
  Rig rig;
  writeOrderFile(rig, 1);
  rig.console.press({"XYZ1234", "MAP/..1", "MAP9999"});
  EXPECT_THROW(reviewOrder(rig.ctx), ConsoleClosed);
  EXPECT_EQ(rig.console.bells(), 2);
  EXPECT_EQ(rig.console.row(22),
            "Map File to Review (.ORD) [MAP9999]          (Press [ESC] to Escape)");
  EXPECT_EQ(rig.console.row(23), "*** File Not in Current Directory, Try Again ***");
}

// There is no field to go back to from the name: F1 is refused, so a name
// is always the seven characters typed.
TEST(ReviewOrder, F1AtTheNamePromptIsRefused) {
  Rig rig;
  rig.folder.write("MAP81.ORD", orderFileLine(itemRecord(1)));
  rig.folder.write("MAP8100.ORD", orderFileLine(itemRecord(2)));
  rig.console.press({"MAP81", Key::f1, "MAP8100", Key::enter, Key::enter, "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.row(1), "Order File MAP8100.ORD" + std::string(48, ' ') + "Page  1");
  EXPECT_EQ(rig.console.row(5), checklistRow(1, "STOCK2", "EA", "1"));
}

TEST(ReviewOrder, AWrongAnswerSoundsTheBellAndF1CountsAsReturn) {
  Rig rig;
  writeOrderFile(rig, 1);
  rig.console.press({"MAP8142"});
  EXPECT_THROW(reviewOrder(rig.ctx), ConsoleClosed);
  EXPECT_EQ(rig.console.row(23),
            "Output to Printer (Y/N) [N]                  Checklist or Raw Format (C/R) [C]");

  Rig refused;
  writeOrderFile(refused, 1);
  refused.console.press({"MAP8142", "M", Key::f1, Key::f1, "x"});
  reviewOrder(refused.ctx);
  EXPECT_EQ(refused.console.bells(), 1);
  EXPECT_EQ(refused.console.keysLeft(), 0u);
  EXPECT_EQ(refused.console.row(3), checklistHeading);
  EXPECT_EQ(refused.printer.printed, "");
}

TEST(ReviewOrder, EscapeAtTheSecondQuestionClosesTheFile) {
  Rig rig;
  writeOrderFile(rig, 18);
  const int before = openFiles();
  rig.console.press({"MAP8142", Key::enter, Key::escape});
  EXPECT_THROW(reviewOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(openFiles(), before);

  rig.console.press({"MAP8142", Key::enter, Key::enter, "x", "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(1), pageTwoRow);
  EXPECT_EQ(rig.console.row(7), totalRow("   18"));
  EXPECT_EQ(openFiles(), before);
}

TEST(ReviewOrder, EscapeAtAPauseClosesTheFile) {
  Rig rig;
  writeOrderFile(rig, 18);
  const int before = openFiles();
  rig.console.press({"MAP8142", Key::enter, Key::enter, Key::escape});
  EXPECT_THROW(reviewOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(openFiles(), before);
}

TEST(ReviewOrder, TheChecklistOnThePrinterByteForByte) {
  Rig rig;
  std::string bytes;
  bytes += orderFileLine(itemRecord(1, "ABCDE12345", "EA", "00025"));
  bytes += orderFileLine(itemRecord(2, "7643013051234", "SH", "  100"));
  rig.folder.write("MAP8142.ORD", bytes);
  rig.console.press({"MAP8142", "Y", Key::enter, "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(1), "Before proceeding please make sure:");
  EXPECT_EQ(rig.printer.printed, "Order File MAP8142.ORD" + crlf + crlf + checklistHeading + crlf +
                                     crlf + checklistRow(1, "ABCDE12345", "EA", "25") + crlf +
                                     checklistRow(2, "7643013051234", "SH", "100") + crlf + crlf +
                                     totalRow("  125") + crlf);
  EXPECT_EQ(rig.printer.runs, 1);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

TEST(ReviewOrder, RawRecordsOnThePrinterByteForByte) {
  Rig rig;
  const auto records = writeOrderFile(rig, 2);
  rig.console.press({"MAP8142", "Y", "R", "x"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, "Order File MAP8142.ORD" + crlf + crlf + rawHeading + crlf + crlf +
                                     "  1  " + records[0] + " " + crlf + "  2  " + records[1] +
                                     " " + crlf + crlf + totalRow("    2") + crlf);
  EXPECT_EQ(rig.printer.runs, 1);
  // The printer learns the run's order and kind before its first byte.
  EXPECT_EQ(rig.printer.runNames, std::vector<std::string>{"MAP8142.ORD"});
  EXPECT_EQ(rig.printer.runKinds, std::vector<RunKind>{RunKind::review});
}

TEST(ReviewOrder, ADocumentHasNoPrinterChecklist) {
  Rig rig;
  writeOrderFile(rig, 2);
  rig.printer.onPaper = false;
  rig.console.press({"MAP8142", "Y", "R"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.printer.runs, 1);
  EXPECT_NE(rig.printer.printed.find("Order File MAP8142.ORD"), std::string::npos);
}

TEST(ReviewOrder, EscapeAtThePrinterChecklistPrintsNothing) {
  Rig rig;
  writeOrderFile(rig, 3);
  const int before = openFiles();
  rig.console.press({"MAP8142", "Y", Key::enter, Key::escape});
  EXPECT_THROW(reviewOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.printer.printed, "");
  EXPECT_EQ(openFiles(), before);
  EXPECT_TRUE(rig.printer.runNames.empty());
}

TEST(ReviewOrder, APrinterFaultIsResumedWithoutLosingALine) {
  Rig rig;
  const auto records = writeOrderFile(rig, 1);
  rig.printer.failNextWrites(errors::outOfPaper);
  rig.console.press({"MAP8142", "Y", Key::enter, "x", "R"});
  reviewOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(3), "Out of Paper");
  EXPECT_EQ(rig.printer.printed, "Order File MAP8142.ORD" + crlf + crlf + checklistHeading + crlf +
                                     crlf + checklistRow(1, "STOCK1", "EA", "1") + crlf + crlf +
                                     totalRow("    1") + crlf);
}

TEST(ReviewOrder, AHundredThousandRecordsAreListedAtOnce) {
  Rig rig;
  writeOrderFile(rig, 100000);
  const auto start = std::chrono::steady_clock::now();
  rig.console.press({"MAP8142", "Y", Key::enter, "x"});
  reviewOrder(rig.ctx);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  const std::string& printed = rig.printer.printed;
  const std::string fields = std::string(8, ' ') + "EA" + std::string(10, ' ') + "    1";
  const std::string tail = "%99999   STOCK99999      " + fields + crlf +
                           "%100000   STOCK100000     " + fields + crlf + crlf +
                           totalRow("%100000") + crlf;
  ASSERT_GE(printed.size(), tail.size());
  EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
}

}  // namespace
}  // namespace quillon
