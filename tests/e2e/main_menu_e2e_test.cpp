#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace quillon::testing {
namespace {

TEST(MainMenuInTerminal, ShowsTheMenuRedrawsOnEscapeAndEndsOnNine) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor("Enter a NUMBER from above (1 thru 9)")) << terminal.capture();
  EXPECT_EQ(terminal.row(1), std::string(30, ' ') + "Q U I L L O N");
  EXPECT_EQ(terminal.row(8), std::string(29, ' ') + "***  MAIN MENU  ***");
  EXPECT_EQ(terminal.row(18), std::string(24, ' ') + "  9  --  Exit to operating system");
  EXPECT_EQ(terminal.row(20), std::string(21, ' ') + "Enter a NUMBER from above (1 thru 9)");

  terminal.sendKeys("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, std::string(29, ' ') + "***  MAIN MENU  ***"));

  terminal.type("9");
  EXPECT_TRUE(terminal.waitForExit()) << terminal.capture();
}

}  // namespace
}  // namespace quillon::testing
