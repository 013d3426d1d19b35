#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/julian_date.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

std::string todaysJulianDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return julianDateOf(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0}).text;
}

std::string itemLine(const std::string& stock, const std::string& quantity, const std::string& date,
                     const std::string& serial) {
  OrderRecord record = standardDefaults();
  record.stockNumber = stock;
  record.quantity = quantity;
  record.julianDate = date;
  record.serial = serial;
  return orderFileLine(recordText(record));
}

void pressEnter(TmuxSession& terminal, int times) {
  for (int i = 0; i < times; ++i) terminal.sendKeys("Enter");
}

TEST(OrderEntryInTerminal, CreateTwoItemsThenEditOneThroughOptionThree) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.folder().write(requisitionDefinitionFileName,
                          requisitionDefinitionBytes(format::autodin, standardDefaults(), {}));
  const std::string date = todaysJulianDate();
  const std::string fileName = orderFileName(date);

  terminal.type("1");
  ASSERT_TRUE(terminal.waitForRow(1, std::string(33, ' ') + "ORDER SCREEN")) << terminal.capture();
  EXPECT_EQ(terminal.row(2), std::string(60, ' ') + "Format: AUTODIN");
  EXPECT_EQ(terminal.row(3),
            "Requisitioner  [W12ABC]" + std::string(35, ' ') + "Output in " + fileName);

  pressEnter(terminal, 4);
  terminal.type("ABCDE12345");
  pressEnter(terminal, 2);
  terminal.type("00010");
  pressEnter(terminal, 11);  // date to management code, then the save box
  ASSERT_TRUE(terminal.waitFor("Record ABCDE12345 saved to disk, continue..."))
      << terminal.capture();

  pressEnter(terminal, 4);
  terminal.type("xyz999");
  pressEnter(terminal, 2);
  terminal.type("00020");
  pressEnter(terminal, 10);  // the date is not asked again
  ASSERT_TRUE(terminal.waitFor("Record XYZ999 saved to disk, continue...")) << terminal.capture();
  EXPECT_EQ(terminal.row(4), std::string(19, ' ') + "Record XYZ999 saved to disk, continue...");
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();

  const std::string first = itemLine("ABCDE12345", "00010", date, "0001");
  EXPECT_EQ(terminal.folder().read(fileName), first + itemLine("XYZ999", "00020", date, "0002"));

  terminal.type("3");
  ASSERT_TRUE(terminal.waitFor("EDIT OR DELETE ITEM SCREEN")) << terminal.capture();
  terminal.sendKeys("Enter");
  terminal.type("2");
  terminal.sendKeys("Enter");
  terminal.type(fileName.substr(0, 7));
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitForRow(1, std::string(33, ' ') + "ORDER SCREEN")) << terminal.capture();
  EXPECT_EQ(terminal.row(9).substr(0, 25), "STK NO  [XYZ999         ]");
  pressEnter(terminal, 6);
  terminal.type("00033");
  pressEnter(terminal, 11);
  ASSERT_TRUE(terminal.waitForRow(1, std::string(27, ' ') + "EDIT OR DELETE ITEM SCREEN"))
      << terminal.capture();
  EXPECT_EQ(terminal.folder().read(fileName), first + itemLine("XYZ999", "00033", date, "0002"));

  terminal.sendKeys("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
