#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"

namespace quillon::testing {
namespace {

const std::string menuTitle = std::string(29, ' ') + "***  MAIN MENU  ***";
const std::string menuPrompt = std::string(21, ' ') + "Enter a NUMBER from above (1 thru 9)";
const std::string informationTitle = std::string(24, ' ') + "*** Information on Program ***";
const std::string defaultsTitle = std::string(25, ' ') + "*** SYSTEM DEFAULTS MENU ***";
// ESC and the key after it in one write, as they arrive over a slow link.
const std::string escape = "\x1B";

// Where the terminal's cursor stands, as row and column counted from 1.
std::string cursorOf(const TmuxSession& terminal) {
  const std::string xy = terminal.paneFormat("#{cursor_y} #{cursor_x}");
  const auto blank = xy.find(' ');
  return std::to_string(std::stoi(xy.substr(0, blank)) + 1) + "," +
         std::to_string(std::stoi(xy.substr(blank + 1)) + 1);
}

bool waitForCursor(const TmuxSession& terminal, const std::string& where) {
  for (int i = 0; i < 100; ++i) {
    if (cursorOf(terminal) == where) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

void startAtTheMenu(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitForRow(20, menuPrompt)) << terminal.capture();
}

// On the information pages ESC returns to the main menu and the digit that
// came with it is read there, instead of the two being taken for one key
// that turns the page.
TEST(TerminalKeysInTmux, EscapeAndADigitInOneWriteOnTheInformationPages) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.type("6");
  ASSERT_TRUE(terminal.waitForRow(1, informationTitle)) << terminal.capture();

  terminal.type(escape + "4");
  ASSERT_TRUE(terminal.waitForRow(7, defaultsTitle)) << terminal.capture();
  EXPECT_EQ(terminal.capture().find("(Page Two)"), std::string::npos) << terminal.capture();

  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  terminal.type("6");
  ASSERT_TRUE(terminal.waitForRow(1, informationTitle)) << terminal.capture();
  // A key the menu refuses leaves the menu showing.
  terminal.type(escape + "0");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.row(20), menuPrompt);
  EXPECT_EQ(terminal.row(1), std::string(30, ' ') + "Q U I L L O N");
  EXPECT_TRUE(waitForCursor(terminal, "20,59")) << cursorOf(terminal);
  terminal.type("8");
  EXPECT_TRUE(terminal.waitFor("*** How ZEB can help YOU ***")) << terminal.capture();
}

// In a field ESC leaves the order screen and the digit after it chooses
// the next function at the main menu.
TEST(TerminalKeysInTmux, EscapeAndADigitInOneWriteFromAField) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  OrderRecord values;
  values.requisitioner = "W12ABC";
  terminal.folder().write(requisitionDefinitionFileName,
                          requisitionDefinitionBytes(format::autodin, values, {}));
  terminal.type("1");
  ASSERT_TRUE(terminal.waitFor("ORDER SCREEN")) << terminal.capture();
  ASSERT_TRUE(waitForCursor(terminal, "3,17")) << cursorOf(terminal);

  terminal.type(escape + "6");
  ASSERT_TRUE(terminal.waitForRow(1, informationTitle)) << terminal.capture();
  EXPECT_EQ(terminal.folder().names(), requisitionDefinitionFileName) << "an item was saved";
}

}  // namespace
}  // namespace quillon::testing
