#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ctime>

#include "core/order_record.h"
#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/julian_date.h"
#include "files/order_file.h"

namespace quillon::testing {
namespace {

// One step of a script: a text typed literally, or a tmux key name.
struct Stroke {
  enum Kind { text, key } kind;
  std::string value;
};
Stroke typed(std::string value) {
  return {Stroke::text, std::move(value)};
}
const Stroke enter{Stroke::key, "Enter"};

void play(TmuxSession& terminal, const std::vector<Stroke>& strokes) {
  for (const auto& stroke : strokes) {
    if (stroke.kind == Stroke::text)
      terminal.type(stroke.value);
    else
      terminal.sendKeys(stroke.value);
  }
}

// Option 4 for the AUTODIN format in an empty folder: the header screen and
// the values screen are entered from scratch and both files written.
void setUpAutodinDefaults(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("4");
  ASSERT_TRUE(terminal.waitForRow(7, std::string(25, ' ') + "*** SYSTEM DEFAULTS MENU ***"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(20), std::string(21, ' ') + "Enter a NUMBER from above (1 thru 4)");
  terminal.type("1");
  ASSERT_TRUE(terminal.waitForRow(1, std::string(20, ' ') + "HEADERS AND FOOTERS SCREEN (AUTODIN)"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(20), "POC AND PHONE [POC:" + std::string(46, ' ') + "]");
  play(terminal, {typed("yes"),
                  typed("oo"),
                  typed("rr"),
                  typed("tc"),
                  enter,
                  typed("n"),
                  typed("y"),
                  typed("RUEBZEB HQ ZEBCOR"),
                  enter,
                  enter,
                  enter,
                  typed("SGT A BAKER"),
                  enter,
                  enter,
                  enter,
                  enter,
                  enter,
                  enter,
                  typed("MAJ C DAY 555-0101"),
                  enter,
                  typed("5"),
                  enter,
                  // tmux would take the leading "-" of a text for an option.
                  {Stroke::key, "-- -05"}});
  // The hint is copied into the entry with the copy-character key.
  play(terminal, {{Stroke::key, "Right Right Right Right"}, typed(" J DOE 555-0100"), enter});
  ASSERT_TRUE(terminal.waitForRow(1, std::string(27, ' ') + "DEFAULT REQUISITION VALUES"))
      << terminal.capture();
  play(terminal,
       {typed("W12345"), typed("n"),      typed("A0D"), typed("y"),  typed("RT1"),  typed("y"),
        typed("0"),      typed("y"),      typed("EA"),  typed("n"),  typed("0001"), typed("R"),
        typed("y"),      typed("      "), typed("y"),   enter,       typed("y"),    typed("NS"),
        typed("y"),      enter,           typed("y"),   typed("15"), typed("y"),    typed("   "),
        typed("y"),      typed("2B"),     typed("y"),   typed("F"),  typed("n")});
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

TEST(DefaultsInTerminal, OptionFourForAutodinFromAnEmptyFolder) {
  TmuxSession terminal;
  setUpAutodinDefaults(terminal);
  EXPECT_EQ(terminal.folder().read("HEADMILS.DAT"),
            "\"YES\"\r\n\"OO\"\r\n\"RR\"\r\n\"TC\"\r\n\"\"\r\n\"N\"\r\n\"Y\"\r\n"
            "\"RUEBZEB HQ ZEBCOR\"\r\n\"\"\r\n\"\"\r\n\"SGT A BAKER\"\r\n\"\"\r\n\"\"\r\n"
            "\"\"\r\n\"\"\r\n\"\"\r\n\"MAJ C DAY 555-0101\"\r\n\"5\"\r\n\"-05\"\r\n"
            "\"POC: J DOE 555-0100\"\r\n");
  EXPECT_EQ(terminal.folder().read("REQDEF.DAT"),
            "1\r\n\"W12345\",0\r\n\"A0D\",1\r\n\"RT1\",1\r\n\"0\",1\r\n\"EA\",0\r\n"
            "\"0001\",1\r\n\"R\",1\r\n\"\",1\r\n\"\",1\r\n\"NS\",1\r\n\"\",1\r\n\"15\",1\r\n"
            "\"\",1\r\n\"2B\",1\r\n\"F\",0\r\n");
  EXPECT_EQ(terminal.folder().names(), "HEADMILS.DAT REQDEF.DAT");

  // Running it again shows what was saved.
  terminal.type("4");
  ASSERT_TRUE(terminal.waitFor("*** SYSTEM DEFAULTS MENU ***")) << terminal.capture();
  terminal.type("4");
  ASSERT_TRUE(terminal.waitFor("DEFAULT REQUISITION VALUES")) << terminal.capture();
  EXPECT_EQ(terminal.row(5).substr(0, 47),
            "REQUISITIONER" + std::string(11, ' ') + "[W12345]" + std::string(11, ' ') + "[N]");
  EXPECT_EQ(terminal.row(10).substr(0, 47), "SERIAL NUMBER (START)" + std::string(3, ' ') +
                                                "[0001]" + std::string(13, ' ') + "[Y]");
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  endWithOptionNine(terminal);
}

std::string todaysJulianDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return julianDateOf(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0}).text;
}

// Order creation takes the format and the defaults just saved, and visits
// only the fields whose flag is "N": requisitioner, unit of issue and
// management code, besides its own stock number, quantity, date and save.
TEST(DefaultsInTerminal, OrderCreationShowsTheFormatAndSkipsTheJumpOverFields) {
  TmuxSession terminal;
  setUpAutodinDefaults(terminal);
  const std::string date = todaysJulianDate();

  terminal.type("1");
  ASSERT_TRUE(terminal.waitForRow(1, std::string(33, ' ') + "ORDER SCREEN")) << terminal.capture();
  EXPECT_EQ(terminal.row(2), std::string(60, ' ') + "Format: AUTODIN");
  ASSERT_TRUE(terminal.waitForRow(23, "Enter your DoD or ZEB-assigned Activity Address Code"))
      << terminal.capture();
  terminal.sendKeys("Enter");  // requisitioner kept; document id to media status jumped over
  ASSERT_TRUE(terminal.waitForRow(22, "Required entry, must be at least 6 characters"))
      << terminal.capture();
  terminal.type("ABCDE12345");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor("EA - Each (default)")) << terminal.capture();
  terminal.sendKeys("Enter");  // unit of issue kept
  ASSERT_TRUE(
      terminal.waitForRow(23, "Enter the quantity you need of the item, padded with zeroes"))
      << terminal.capture();
  terminal.type("00010");
  ASSERT_TRUE(terminal.waitFor("The date displayed in the correct julian date"))
      << terminal.capture();
  terminal.sendKeys("Enter");  // date taken; demand code to advice code jumped over
  ASSERT_TRUE(terminal.waitForRow(
      23, "Enter F if you required folded topographic maps and hydrographic charts"))
      << terminal.capture();
  terminal.sendKeys("Enter");  // management code kept
  ASSERT_TRUE(terminal.waitFor("Press [Return] to save this record")) << terminal.capture();
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor("Record ABCDE12345 saved to disk, continue..."))
      << terminal.capture();
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();

  OrderRecord item;
  item.requisitioner = "W12345";
  item.docId = "A0D";
  item.routingId = "RT1";
  item.mediaStatus = "0";
  item.stockNumber = "ABCDE12345";
  item.unitOfIssue = "EA";
  item.quantity = "00010";
  item.julianDate = date;
  item.serial = "0001";
  item.demandCode = "R";
  item.fundCode = "NS";
  item.priority = "15";
  item.adviceCode = "2B";
  item.managementCode = "F";
  EXPECT_EQ(terminal.folder().read(orderFileName(date)), orderFileLine(recordText(item)));
  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
