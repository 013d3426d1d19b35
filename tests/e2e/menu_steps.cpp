/*
 * Sends the key sequences that tests share at the main menu, waiting for each prompt before
 * answering it. The caller must already have the menu on the screen.
 */
#include "e2e/menu_steps.h"

#include <gtest/gtest.h>

#include "e2e/screen_texts.h"

namespace quillon::testing {

void reviewOnThePrinter(TmuxSession& terminal, const std::string& format, bool onPaper) {
  terminal.type("2");
  ASSERT_TRUE(terminal.waitFor("Map File to Review (.ORD) [MAP    ]")) << terminal.capture();
  // Seven characters fill the field, so no Enter follows.
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("Output to Printer (Y/N) [N]")) << terminal.capture();
  terminal.type("Y");
  terminal.type(format);
  if (onPaper) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(terminal.waitFor(checklist)) << terminal.capture();
  }
}

void chooseTheOrderToPrint(TmuxSession& terminal) {
  terminal.type("5");
  ASSERT_TRUE(terminal.waitFor("Which Order (.ORD) File to Print? [MAP    ]"))
      << terminal.capture();
  terminal.type("MAP8142");
}

void endWithOptionNine(TmuxSession& terminal) {
  terminal.type("9");
  EXPECT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 0);
}

}  // namespace quillon::testing
