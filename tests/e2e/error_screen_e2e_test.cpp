#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

// A report with its text and, on the row below it, the location line that
// names the file.
void expectErrorReport(const TmuxSession& terminal, const std::string& text,
                       const std::string& file) {
  EXPECT_EQ(terminal.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(terminal.row(2), "");
  EXPECT_EQ(terminal.row(3), text);
  EXPECT_TRUE(terminal.row(4).starts_with("Occurred on Line ")) << terminal.row(4);
  EXPECT_TRUE(terminal.row(4).ends_with(" " + file)) << terminal.row(4);
  EXPECT_EQ(terminal.row(9),
            "If you choose to (R)esume the program will attempt to rerun the statement that");
  EXPECT_EQ(terminal.row(10),
            "caused the error.  If you (A)bort then you will be returned to the operating");
  EXPECT_EQ(terminal.row(11), "system.");
  EXPECT_EQ(terminal.row(22), errorPrompt);
  // The answer is typed over the "R" between the brackets.
  EXPECT_EQ(terminal.cursor(), "22,22");
}

// The settings file cannot be read while a folder stands in its place; once
// the operator has put the file there, Resume reads it and order creation
// goes on with its defaults.
TEST(ErrorScreenInTerminal, ResumeAfterTheFaultIsMendedGoesOnWithTheFunction) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  const auto definition = terminal.folder().path() / requisitionDefinitionFileName;
  std::filesystem::create_directory(definition);
  terminal.type("1");
  ASSERT_TRUE(terminal.waitFor(errorPrompt)) << terminal.capture();
  expectErrorReport(terminal, "Bad File Name", requisitionDefinitionFileName);

  std::filesystem::remove(definition);
  terminal.folder().write(requisitionDefinitionFileName,
                          requisitionDefinitionBytes(format::sf344, standardDefaults(), {}));
  terminal.type("r");
  // The function goes on from the failing step without drawing its screen
  // again: the values it writes next stand over the report.
  ASSERT_TRUE(terminal.waitFor("Enter your DoD or ZEB-assigned Activity Address Code"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(terminal.row(2), std::string(68, ' ') + "SF 344");
  EXPECT_EQ(terminal.row(3).substr(16, 6), "W12ABC") << terminal.capture();
  EXPECT_EQ(terminal.cursor(), "3,17");

  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  endWithOptionNine(terminal);
}

// ESC at the error prompt leaves the review and draws the main menu; the
// program runs on.
TEST(ErrorScreenInTerminal, EscapeAtThePromptReturnsToTheMainMenu) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  std::filesystem::create_directory(terminal.folder().path() / "MAP8142.ORD");
  terminal.type("2");
  ASSERT_TRUE(terminal.waitFor("Map File to Review (.ORD) [MAP    ]")) << terminal.capture();
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("Checklist or Raw Format (C/R) [C]")) << terminal.capture();
  terminal.sendKeys("Enter");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor(errorPrompt)) << terminal.capture();
  expectErrorReport(terminal, "Bad File Name", "MAP8142.ORD");

  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.row(1), std::string(30, ' ') + "Q U I L L O N");
  EXPECT_TRUE(terminal.programRunning());
  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
