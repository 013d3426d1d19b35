#include "print/sf344.h"

#include <gtest/gtest.h>

#include "core/return_to_main_menu.h"
#include "print/print_order.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::columns;
using testing::crlf;
using testing::formFeed;
using testing::orderItems;
using testing::Rig;
using testing::sheetsOf;

Sf344Header formHeader() {
  Sf344Header header;
  // The signature and the remarks take their full 30 characters.
  header[Sf344Header::signature1] = "J DOE, MAP LIBRARIAN, BLDG 12A";
  header[Sf344Header::signature2] = "BLDG 12";
  header[Sf344Header::signature3] = "555-0101 EXTENSION 4417 ROOM 9";
  header[Sf344Header::remarks1] = "FIRST REMARK OF THIRTY LETTERS";
  header[Sf344Header::remarks1 + 15] = "LAST REMARK";
  return header;
}

// A sheet built from the common fields of the order's first item: "A0D",
// "RT1", "0", "W12ABC", "R", "NS", "15", "999"; the rig's clock stands at
// 21 May 1988, Julian number 8142.
std::string sf344Sheet(const Sf344Header& h, const std::vector<OrderRecord>& onSheet,
                       bool withRemarks) {
  std::string sheet = crlf + crlf + crlf;
  sheet += columns(97, {{68, h[Sf344Header::signature1]}}) + crlf;
  sheet += columns(97, {{68, h[Sf344Header::signature2]}}) + crlf;
  sheet += columns(97, {{2, "A0D"},
                        {7, "RT1"},
                        {12, "0"},
                        {15, "W12ABC"},
                        {25, "8142"},
                        {30, "R"},
                        {46, "NS"},
                        {60, "15"},
                        {64, "999"},
                        {68, h[Sf344Header::signature3]}}) +
           crlf;
  for (int i = 0; i < 6; ++i) sheet += crlf;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::string remarks = withRemarks ? h[Sf344Header::remarks1 + static_cast<int>(i)] : "";
    if (i < onSheet.size()) {
      const OrderRecord& item = onSheet[i];
      std::string stock = item.stockNumber;
      stock.resize(15, ' ');
      sheet += columns(97, {{1, stock.substr(0, 4)},
                            {7, stock.substr(4)},
                            {25, item.unitOfIssue},
                            {28, item.quantity},
                            {35, item.serial},
                            {41, item.supplementaryAddress},
                            {51, item.signalCode},
                            {60, item.projectCode},
                            {64, item.adviceCode},
                            {68, remarks}});
    } else {
      sheet += columns(97, {{68, remarks}});
    }
    sheet += crlf + crlf;
  }
  return sheet;
}

void writeSettings(const Rig& rig) {
  testing::writeRequisitionDefinitionFile(rig.folder, format::sf344);
  testing::writeHeader(rig.folder, formHeader());
}

TEST(Sf344Form, SixteenRecordsFillOneSheet) {
  Rig rig;
  writeSettings(rig);
  const auto order = orderItems(16);
  testing::writeOrderFile(rig.folder, order);
  rig.console.press({"MAP8142", "C", Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, sf344Sheet(formHeader(), order, true) + formFeed);
  EXPECT_EQ(testing::printedLines(sheetsOf(rig.printer.printed).at(0)), 44);
  EXPECT_EQ(rig.state.printerLine.width, 132);
  EXPECT_EQ(rig.console.row(22),
            std::string(16, ' ') + "Page 1 is completed.     This is the Last Page!");
}

TEST(Sf344Form, SeventeenRecordsTakeTwoSheetsRemarksOnTheFirstOnly) {
  Rig rig;
  writeSettings(rig);
  const auto order = orderItems(17);
  testing::writeOrderFile(rig.folder, order);
  // Sheet 1 is printed twice: the redo carries the remarks again.
  rig.console.press({"MAP8142", "C", "R", Key::enter, Key::enter});
  printOrder(rig.ctx);
  const std::string first =
      sf344Sheet(formHeader(), {order.begin(), order.begin() + 16}, true) + formFeed;
  EXPECT_EQ(rig.printer.printed,
            first + first + sf344Sheet(formHeader(), {order.back()}, false) + formFeed);
}

TEST(Sf344Form, StockNumberIsSplitAfterFourCharacters) {
  Rig rig;
  writeSettings(rig);
  testing::writeOrderFile(rig.folder, orderItems(1));
  rig.console.press({"MAP8142", "C", Key::enter});
  printOrder(rig.ctx);
  const std::string sheet = sheetsOf(rig.printer.printed).at(0);
  // The first item line follows three blanks, two signatures, the heading
  // and six blank lines.
  const std::size_t lineStart = [&] {
    std::size_t at = 0;
    for (int i = 0; i < 12; ++i) at = sheet.find(crlf, at) + 2;
    return at;
  }();
  EXPECT_EQ(sheet.substr(lineStart, 24), "7654  ABC123            ");
}

TEST(Sf344Form, HeadingCarriesTheFirstRecordsCommonFields) {
  Rig rig;
  writeSettings(rig);
  std::vector<OrderRecord> order = orderItems(2);
  order[1].docId = "XXX";
  order[1].requisitioner = "OTHER1";
  testing::writeOrderFile(rig.folder, order);
  rig.console.press({"MAP8142", "C", Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, sf344Sheet(formHeader(), order, true) + formFeed);
}

TEST(Sf344Form, EmptyOrderShowsTheChecklistAndPrintsNothing) {
  Rig rig;
  writeSettings(rig);
  rig.folder.write("MAP8142.ORD", "");
  rig.console.press({"MAP8142", "C"});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, "");
  EXPECT_EQ(rig.console.row(1), "Before proceeding please make sure:");
  EXPECT_EQ(rig.state.printerLine.width, 80);
}

TEST(Sf344Form, EscapeAtTheChecklistPrintsNothing) {
  Rig rig;
  writeSettings(rig);
  testing::writeOrderFile(rig.folder, orderItems(3));
  rig.console.press({"MAP8142", Key::escape});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.printer.printed, "");
}

}  // namespace
}  // namespace quillon
