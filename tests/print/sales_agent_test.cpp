#include "print/sales_agent.h"

#include <gtest/gtest.h>

#include "print/print_order.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::columns;
using testing::crlf;
using testing::formFeed;
using testing::orderItem;
using testing::Rig;
using testing::sheetsOf;

SalesAgentHeader agentHeader() {
  SalesAgentHeader header;
  // The first line of each block takes its full width.
  header[SalesAgentHeader::from1] = "EXAMPLE MAP SALES AND CHART SUPPLY.";
  header[SalesAgentHeader::from2] = "SUITE 4";
  header[SalesAgentHeader::dateRequired] = "06/30/88";
  header[SalesAgentHeader::purchaseOrderNo] = "A7";
  header[SalesAgentHeader::shipTo1] = "EXAMPLE MAP SALES, RECEIVING DOCK 4, BAY";
  header[SalesAgentHeader::shipTo2] = "12 HARBOR ROAD";
  header[SalesAgentHeader::shipTo4] = "PORTVILLE";
  header[SalesAgentHeader::specialInstructions1] = "EXPRESS SHIPPING, CALL BEFORE DELIVERY.";
  return header;
}

std::vector<OrderRecord> items(int count) {
  std::vector<OrderRecord> list;
  for (int serial = 1; serial <= count; ++serial) {
    list.push_back(orderItem(serial, "STOCK" + std::to_string(serial)));
  }
  return list;
}

// A sheet for an order whose first item has requisitioner "W12ABC", media
// "0", date "8142", supplementary address "Y12345", signal "A" and delivery
// date "999"; the rig's clock is set to 5 March 1988.
std::string salesSheet(const SalesAgentHeader& h, const std::vector<OrderRecord>& onSheet) {
  using H = SalesAgentHeader;
  std::string sheet = crlf + crlf + crlf;
  sheet += columns(41, {{7, h[H::from1]}}) + crlf;
  sheet += columns(41, {{7, h[H::from2]}}) + crlf;
  sheet += columns(75, {{15, "2ABC"},
                        {44, "03/05/88"},
                        {56, h[H::dateRequired]},
                        {73, h[H::purchaseOrderNo].substr(0, 1)},
                        {75, h[H::purchaseOrderNo].substr(1, 1)}}) +
           crlf + crlf;
  for (int i = 0; i < 4; ++i) sheet += columns(83, {{44, h[H::shipTo1 + i]}}) + crlf;
  sheet += crlf;
  for (int i = 0; i < 3; ++i) sheet += columns(41, {{3, h[H::specialInstructions1 + i]}}) + crlf;
  for (int i = 0; i < 5; ++i) sheet += crlf;
  sheet += columns(70, {{11, "0"},
                        {18, "2ABC"},
                        {26, "8142"},
                        {34, "Y12345"},
                        {42, "A"},
                        {51, h[H::purchaseOrderNo]},
                        {58, "999"},
                        {70, "M"}}) +
           crlf;
  for (int i = 0; i < 7; ++i) sheet += crlf;
  const auto half = [&](std::size_t index, int serialColumn, int stockColumn, int quantityColumn,
                        std::string& row) {
    if (index >= onSheet.size()) return;
    const OrderRecord& item = onSheet[index];
    row.replace(serialColumn - 1, 4, item.serial);
    row.replace(stockColumn - 1, item.stockNumber.size(), item.stockNumber);
    row.replace(quantityColumn - 1, 5, item.quantity);
  };
  for (std::size_t row = 0; row < 18; ++row) {
    std::string line(76, ' ');
    half(row, 4, 11, 31, line);
    half(row + 18, 46, 53, 72, line);
    sheet += line + crlf + crlf;
  }
  return sheet;
}

void writeSettings(Rig& rig) {
  testing::writeRequisitionDefinitionFile(rig.folder, format::salesAgent);
  testing::writeHeader(rig.folder, agentHeader());
  rig.clock.time = {1988, 3, 5, 9, 0};
}

TEST(SalesAgentOrder, ThirtySixRecordsFillOneSheetInTwoColumns) {
  Rig rig;
  writeSettings(rig);
  const auto order = items(36);
  testing::writeOrderFile(rig.folder, order);
  rig.console.press({"MAP8142", "C", Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, salesSheet(agentHeader(), order) + formFeed);
  const std::string sheet = sheetsOf(rig.printer.printed).at(0);
  EXPECT_EQ(testing::printedLines(sheet), 64);
  // Item 1 on the left and item 19 on the right of the first item row.
  const std::size_t firstRow = sheet.find("   0001");
  ASSERT_NE(firstRow, std::string::npos);
  EXPECT_EQ(sheet.substr(firstRow + 45, 4), "0019");
  EXPECT_EQ(sheet.substr(firstRow + 52, 7), "STOCK19");
}

TEST(SalesAgentOrder, ThirtySevenRecordsTakeTwoSheets) {
  Rig rig;
  writeSettings(rig);
  const auto order = items(37);
  testing::writeOrderFile(rig.folder, order);
  rig.console.press({"MAP8142", "C", Key::enter, "R", Key::enter});
  printOrder(rig.ctx);
  const std::string second = salesSheet(agentHeader(), {order.back()}) + formFeed;
  EXPECT_EQ(rig.printer.printed, salesSheet(agentHeader(), {order.begin(), order.begin() + 36}) +
                                     formFeed + second + second);
  EXPECT_EQ(rig.state.printerLine.width, 132);
}

TEST(SalesAgentOrder, PurchaseOrderAndTodaysDateStandInTheirColumns) {
  Rig rig;
  writeSettings(rig);
  testing::writeOrderFile(rig.folder, items(1));
  rig.console.press({"MAP8142", "C", Key::enter});
  printOrder(rig.ctx);
  const std::string sheet = sheetsOf(rig.printer.printed).at(0);
  // The heading is the sixth line, the data line the twenty-first.
  const auto lineAt = [&](int number) {
    std::size_t at = 0;
    for (int i = 1; i < number; ++i) at = sheet.find(crlf, at) + 2;
    return sheet.substr(at, sheet.find(crlf, at) - at);
  };
  const std::string heading = lineAt(6);
  EXPECT_EQ(heading.substr(43, 8), "03/05/88");
  EXPECT_EQ(heading.substr(72, 1), "A");
  EXPECT_EQ(heading.substr(74, 1), "7");
  const std::string data = lineAt(21);
  EXPECT_EQ(data.substr(50, 2), "A7");
  EXPECT_EQ(data.substr(69), "M");
}

TEST(SalesAgentOrder, EmptyOrderPrintsNothing) {
  Rig rig;
  writeSettings(rig);
  rig.folder.write("MAP8142.ORD", "");
  rig.console.press({"MAP8142", "C"});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, "");
}

}  // namespace
}  // namespace quillon
