#include <gtest/gtest.h>

#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"

namespace quillon::testing {
namespace {

TEST(InformationPagesInTerminal, OptionSixPagesThroughAllFivePages) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("6");
  ASSERT_TRUE(terminal.waitForRow(1, std::string(24, ' ') + "*** Information on Program ***"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(3),
            "This program will generate standard orders for maps, charts and digital products");
  EXPECT_EQ(terminal.row(4), "distributed by ZEB.  Orders can be made in four formats:");
  EXPECT_EQ(
      terminal.row(23),
      std::string(8, ' ') + "Press [ESC] to return to Main Menu, any other key to continue...");
  const char* titles[] = {"(Page Two)", "(Page Three)", "(Page Four)", "(Page Five)"};
  for (const char* title : titles) {
    terminal.type("x");
    ASSERT_TRUE(terminal.waitFor(title)) << terminal.capture();
  }
  EXPECT_EQ(terminal.row(23), std::string(21, ' ') + "Press any key to return to Main Menu");
  terminal.sendKeys("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

TEST(InformationPagesInTerminal, EscapeAtAPauseReturnsToTheMenu) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("6");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor("(Page Two)")) << terminal.capture();
  terminal.sendKeys("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

TEST(AgencyContactsInTerminal, OptionEightShowsThePageUntilAKey) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("8");
  ASSERT_TRUE(terminal.waitForRow(1, std::string(25, ' ') + "*** How ZEB can help YOU ***"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(5),
            "We are also happy to answer specific questions about ordering products from ZEB.");
  EXPECT_EQ(terminal.row(12), std::string(34, ' ') + "To Write Us:");
  EXPECT_EQ(terminal.row(19), std::string(31, ' ') + "Our Message Address:");
  terminal.type("q");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

}  // namespace
}  // namespace quillon::testing
