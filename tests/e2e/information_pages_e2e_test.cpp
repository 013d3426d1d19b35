#include <gtest/gtest.h>

#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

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

// An office's own settings file, named by QUILLON_AGENCY, gives the page
// of option 8 its address and numbers; the values it does not set stay.
TEST(InformationPagesInTerminal, TheAgencySettingsFileGivesTheContactPage) {
  TempFolder settings;
  settings.write("agency.toml",
                 "[assistance]\n"
                 "postal_address = [\"Map Office\", \"1 Main Street\", \"Springfield\"]\n"
                 "toll_free_phone = \"1-800-555-0100\"\n");
  TmuxSession terminal("QUILLON_AGENCY='" + (settings.path() / "agency.toml").string() + "'");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("8");
  ASSERT_TRUE(terminal.waitFor("To Write Us:")) << terminal.capture();
  EXPECT_EQ(terminal.row(8), std::string(24, ' ') + "CONUS Toll Free:  1-800-555-0100");
  EXPECT_EQ(terminal.row(9), std::string(24, ' ') + "AUTOVON:          555-0190");
  EXPECT_EQ(terminal.row(14), std::string(24, ' ') + "Map Office");
  EXPECT_EQ(terminal.row(16), std::string(24, ' ') + "Springfield");
  EXPECT_EQ(terminal.row(17), "");
  terminal.type("x");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

// A settings file that is not the agency's ends the program before the
// screen starts: one line on standard error, exit status 2.
TEST(InformationPagesInTerminal, ABadAgencySettingsFileEndsTheProgramAtOnce) {
  TempFolder settings;
  settings.write("agency.toml", "[routing]\npacific_office = \"" + std::string(50, 'P') + "\"\n");
  const std::string path = (settings.path() / "agency.toml").string();
  struct Case {
    std::string file;
    std::string said;
  };
  const Case cases[] = {
      {path,
       "quillon: " + path + ", line 2: routing.pacific_office is 50 characters long, at most 43"},
      {path + ".none", "quillon: " + path + ".none: cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    TmuxSession terminal("QUILLON_AGENCY='" + c.file + "'");
    ASSERT_TRUE(terminal.waitFor("QUILLON-MODES")) << terminal.capture();
    // The line wraps at the terminal's 80 columns (a blank at a row's end
    // is not shown).
    std::string shown;
    for (int row = 1; row <= static_cast<int>((c.said.size() + 79) / 80); ++row) {
      std::string text = terminal.row(row);
      text.resize(80, ' ');
      shown += text;
    }
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), c.said) << terminal.capture();
    EXPECT_EQ(terminal.exitStatus(), 2);
    EXPECT_EQ(terminal.capture().find("MAIN MENU"), std::string::npos) << terminal.capture();
  }
}

}  // namespace
}  // namespace quillon::testing
