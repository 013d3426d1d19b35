#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/agency_settings.h"
#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

// The values supplied with the program.
const AgencySettings agency;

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
  m.address = std::string(agency.firstSupplyOfficeAddress);
  const std::vector<std::string> slots{
      recordText(items[0]),
      "1.  A0D/RT1/0/7654ABC123/EA/00012/W12ABC/8142/0002/R/Y12345/A/",
      "NS/BLNK/P01/15/999/2B/BLNK/F.",
      recordText(items[2]),
      "POC J DOE 555-0101",
  };
  EXPECT_EQ(folder.read("LPT1.PRN"), autodinPage(m, 1, 1, slots) + formFeed);
}

// The offset from UTC of this machine's own zone (TZ unset), now:
// "+00", "-05", "+05:30".
std::string ownZoneOffset() {
  const char* set = std::getenv("TZ");
  const std::string kept = set != nullptr ? set : "";
  ::unsetenv("TZ");
  ::tzset();
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  if (set != nullptr) ::setenv("TZ", kept.c_str(), 1);
  ::tzset();
  const long minutes = local.tm_gmtoff / 60;
  const long whole = minutes < 0 ? -minutes : minutes;
  char text[32];
  std::snprintf(text, sizeof text, "%c%02ld", minutes < 0 ? '-' : '+', whole / 60);
  std::string offset = text;
  if (whole % 60 != 0) {
    std::snprintf(text, sizeof text, ":%02ld", whole % 60);
    offset += text;
  }
  return offset;
}

// With HRS FROM GMT -5 in the header, the date-time screen notes on row 24
// a computer whose zone is not five hours west of UTC, as the program's
// clock finds it with TZ set and unset.
TEST(PrintOrderInTerminal, TheDateTimeScreenNotesAZoneAtOddsWithTheHeader) {
  const std::string unsetZone = ownZoneOffset();
  const std::string note = "Note: this computer is at UTC";
  const std::string says = ", the header says HRS FROM GMT -05";
  struct Case {
    std::string environment;
    std::string row24;
  };
  const Case cases[] = {
      {"TZ=UTC0", note + "+00" + says},
      {"TZ=XST5", ""},
      {"TZ='<+0530>-5:30'", note + "+05:30" + says},
      {"env -u TZ", unsetZone == "-05" ? "" : note + unsetZone + says},
  };
  AutodinHeader header = sampleAutodinHeader();
  header[AutodinHeader::hoursFromGmt] = "-5";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    TmuxSession terminal(c.environment);
    writeRequisitionDefinitionFile(terminal.folder(), format::autodin);
    writeHeader(terminal.folder(), header);
    writeOrderFile(terminal.folder(), {orderItem(1)});
    ASSERT_TRUE(terminal.waitFor("Enter a NUMBER from above (1 thru 9)")) << terminal.capture();
    terminal.type("5");
    ASSERT_TRUE(terminal.waitFor("Which Order (.ORD) File to Print? [MAP    ]"))
        << terminal.capture();
    terminal.type("MAP8142");
    ASSERT_TRUE(terminal.waitFor("This field must end in Z, format: DDHHMMZ"))
        << terminal.capture();
    EXPECT_EQ(terminal.row(24), c.row24) << terminal.capture();
    terminal.sendKeys("Enter");
    ASSERT_TRUE(terminal.waitFor("Optional Entry, Variable Length")) << terminal.capture();
    EXPECT_EQ(terminal.row(24), c.row24) << terminal.capture();
    terminal.sendKeys("Escape");
    ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  }
}

}  // namespace
}  // namespace quillon::testing
