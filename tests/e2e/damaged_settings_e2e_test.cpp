// A damaged settings file in the real program: the error screen names the
// file after the line of the failing step and sends the operator to the
// manual; once the file is removed, Resume goes on as if it had never been
// there.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"

namespace quillon::testing {
namespace {

void expectSettingsFileReport(const TmuxSession& terminal, int number, const std::string& file) {
  EXPECT_EQ(terminal.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(terminal.row(3), "Error Number " + std::to_string(number) +
                                 " has occurred -- probably a Programming Error");
  EXPECT_TRUE(
      std::regex_match(terminal.row(4), std::regex("Occurred on Line  [0-9]+ reading " + file)))
      << terminal.row(4);
  EXPECT_EQ(terminal.row(6),
            "Look up the error under ERROR CODES in the QUILLON manual (man quillon).");
  EXPECT_EQ(terminal.row(22), errorPrompt);
}

TEST(DamagedSettingsInTerminal, OptionFourNamesTheFileAndGoesOnOnceItIsRemoved) {
  TmuxSession terminal;
  // Cut short after the first default value.
  terminal.folder().write(requisitionDefinitionFileName, "1\r\n\"W12ABC\",1\r\n");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("4");
  ASSERT_TRUE(terminal.waitFor("*** SYSTEM DEFAULTS MENU ***")) << terminal.capture();
  terminal.type("4");  // electronic mail: no header screen before the values
  ASSERT_TRUE(terminal.waitFor(errorPrompt)) << terminal.capture();
  expectSettingsFileReport(terminal, 62, "REQDEF.DAT");

  std::filesystem::remove(terminal.folder().path() / requisitionDefinitionFileName);
  terminal.type("r");
  // The values screen goes on with its first field over the report, as with
  // no file: the help of the requisitioner shows.
  ASSERT_TRUE(terminal.waitForRow(23, "Enter your DoD or ZEB-assigned Activity Address Code"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(1), "An Error Has Been Detected!");
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  endWithOptionNine(terminal);
}

TEST(DamagedSettingsInTerminal, TheSameNumberFromAHeaderFileNamesThatFile) {
  TmuxSession terminal;
  terminal.folder().write("HEADSALE.DAT", "\"EXAMPLE MAP SALES\"\r\n");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("4");
  ASSERT_TRUE(terminal.waitFor("*** SYSTEM DEFAULTS MENU ***")) << terminal.capture();
  terminal.type("3");
  ASSERT_TRUE(terminal.waitFor(errorPrompt)) << terminal.capture();
  expectSettingsFileReport(terminal, 62, "HEADSALE.DAT");
  terminal.type("a");
  EXPECT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 2);
}

}  // namespace
}  // namespace quillon::testing
