#include <gtest/gtest.h>

#include <ctime>

#include "core/agency_settings.h"
#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

TEST(PrintOrderInTerminal, OptionFivePrintsAnAutodinMessageToThePrinterFile) {
  TmuxSession terminal;
  const TempFolder& folder = terminal.folder();
  writeRequisitionDefinitionFile(folder, format::autodin);
  writeHeader(folder, sampleAutodinHeader());
  std::vector<OrderRecord> items{orderItem(1), orderItem(2), orderItem(3)};
  items[1].managementCode = "F";
  writeOrderFile(folder, items);

  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  chooseTheOrderToPrint(terminal);
  ASSERT_TRUE(terminal.waitFor("DATE/TIME BLOCK [")) << terminal.capture();
  // The group typed over the clock's one makes the message independent of
  // the time of day; its month and year still come from the clock.
  terminal.type("010203Z");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor(checklist)) << terminal.capture();
  terminal.type("c");
  ASSERT_TRUE(terminal.waitFor("Page 1 is completed.     This is the Last Page!"))
      << terminal.capture();
  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();

  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  char year[8];
  std::snprintf(year, sizeof year, "%2d", local.tm_year % 100);
  AutodinSheetValues m;
  m.header = sampleAutodinHeader();
  m.group = "010203Z";
  m.month = months[local.tm_mon];
  m.year = year;
  m.address = std::string(agency::firstSupplyOfficeAddress);
  const std::vector<std::string> slots{
      recordText(items[0]),
      "1.  A0D/RT1/0/7654ABC123/EA/00012/W12ABC/8142/0002/R/Y12345/A/",
      "NS/BLNK/P01/15/999/2B/BLNK/F.",
      recordText(items[2]),
      "POC J DOE 555-0101",
  };
  EXPECT_EQ(folder.read("LPT1.PRN"), autodinPage(m, 1, 1, slots) + formFeed);
}

}  // namespace
}  // namespace quillon::testing
