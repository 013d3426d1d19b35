#include <gtest/gtest.h>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"

namespace quillon::testing {
namespace {

TEST(MainMenuInTerminal, ShowsTheMenuRedrawsOnEscapeAndEndsOnNine) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  EXPECT_EQ(terminal.row(1), std::string(30, ' ') + "Q U I L L O N");
  EXPECT_EQ(terminal.row(3),
            std::string(9, ' ') + "An easy to use program that lets you order maps and charts");
  EXPECT_EQ(terminal.row(4), std::string(23, ' ') + "from the Zebcor");
  EXPECT_EQ(terminal.row(6), std::string(27, ' ') + "Version 1.0, August 1987");
  EXPECT_EQ(terminal.row(8), menuTitle);
  EXPECT_EQ(terminal.row(10), std::string(24, ' ') + "  1  --  Create an order");
  EXPECT_EQ(terminal.row(15), std::string(24, ' ') + "  6  --  HOW TO USE THIS PROGRAM");
  EXPECT_EQ(terminal.row(17), std::string(24, ' ') + "  8  --  How ZEB can help YOU");
  EXPECT_EQ(terminal.row(18), std::string(24, ' ') + "  9  --  Exit to operating system");
  EXPECT_EQ(terminal.row(20), std::string(21, ' ') + menuPrompt);
  // The cursor waits visible right after the prompt, at row 20, column 59.
  EXPECT_EQ(terminal.cursor(), "20,59");
  EXPECT_EQ(terminal.paneFormat("#{cursor_flag}"), "1");

  // The menu is drawn again the same, so nothing shows on the terminal.
  terminal.sendKeysNoChange("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle));

  // Keys that are no menu number change nothing.
  for (const char* key : {"0", "a", "F1", "Left", "Right", "Enter", "BTab"}) {
    terminal.sendKeysNoChange(key);
  }
  EXPECT_TRUE(terminal.programRunning());
  EXPECT_EQ(terminal.row(8), menuTitle);
  EXPECT_EQ(terminal.cursor(), "20,59");

  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
