#include "ui/wait_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/return_to_main_menu.h"
#include "ui/memory_console.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

const std::string lpLine = "Waiting for the printer (lp) ...   Press [ESC] to stop printing";

// A screen that stands while the printer is waited for, with the cursor in
// a field.
struct WaitScreen {
  WaitScreen() {
    console.writeAt(1, 1, "Before proceeding please make sure:");
    console.writeAt(23, 9, "Press [ESC] to return to Main Menu, any other key to continue...");
    console.writeAt(24, 1, "row 24 before the wait");
    console.moveTo(22, 17);
    before = console.screen();
  }
  void expectAsBeforeButRow24() const {
    for (int row = 1; row <= ScreenModel::rows; ++row) {
      if (row == WaitLine::row) continue;
      EXPECT_EQ(console.screen().rowText(row), before.rowText(row)) << row;
    }
    EXPECT_EQ(console.screen().cursorRow(), 22);
    EXPECT_EQ(console.screen().cursorColumn(), 17);
  }

  MemoryConsole console;
  ScreenModel before;
  WaitLine line{console};
};

TEST(WaitLine, ShowsNothingAndReadsNoKeyInTheFirstSecond) {
  WaitScreen screen;
  screen.console.press({"x", Key::escape});
  screen.line.waiting("lp", 0ms);
  screen.line.waiting("lp", 1000ms);
  EXPECT_EQ(screen.console.row(24), "row 24 before the wait");
  EXPECT_EQ(screen.console.keysLeft(), 2u) << "the keys typed ahead are the next prompt's";
  screen.expectAsBeforeButRow24();
}

TEST(WaitLine, AfterASecondRow24SaysSoUntilTheWaitIsOver) {
  WaitScreen screen;
  screen.line.waiting("lp", 1001ms);
  EXPECT_EQ(screen.console.row(24), lpLine);
  screen.expectAsBeforeButRow24();
  // A later hand-over of the same stretch of printing keeps it up.
  screen.line.waiting("lp", 10ms);
  EXPECT_EQ(screen.console.row(24), lpLine);
  screen.line.waitOver();
  EXPECT_EQ(screen.console.row(24), "row 24 before the wait");
  screen.expectAsBeforeButRow24();
  // The next stretch starts again from nothing.
  screen.line.waiting("lp", 10ms);
  EXPECT_EQ(screen.console.row(24), "row 24 before the wait");
}

TEST(WaitLine, EscapeGivesTheWaitUpAndOtherKeysDoNothing) {
  WaitScreen screen;
  screen.console.press({"x", Key::enter, "r"});
  screen.line.waiting("lp", 1500ms);
  EXPECT_EQ(screen.console.keysLeft(), 0u);
  EXPECT_EQ(screen.console.row(24), lpLine);
  EXPECT_EQ(screen.console.bells(), 0);
  screen.expectAsBeforeButRow24();
  screen.console.press({"y", Key::escape, "z"});
  EXPECT_THROW(screen.line.waiting("lp", 1600ms), ReturnToMainMenu);
  EXPECT_EQ(screen.console.keysLeft(), 1u) << "read past the escape";
  EXPECT_EQ(screen.console.row(24), "row 24 before the wait");
  screen.expectAsBeforeButRow24();
}

// The error screen of a time-out draws over the line; Resume waits again and
// the line comes back there, and leaves the error screen's row as it was.
TEST(WaitLine, ComesBackOverAScreenDrawnSinceAndLeavesThatScreensRow) {
  WaitScreen screen;
  screen.line.waiting("lp", 1500ms);
  screen.console.clearScreen();
  screen.console.writeAt(22, 1, "(R)esume or (A)bort [R]");
  screen.line.waiting("lp", 10ms);
  EXPECT_EQ(screen.console.row(24), lpLine);
  EXPECT_EQ(screen.console.row(22), "(R)esume or (A)bort [R]");
  screen.line.waitOver();
  EXPECT_EQ(screen.console.row(24), "");
  screen.line.waiting("lp", 1500ms);
  screen.console.writeAt(24, 1, std::string(80, '-'));
  screen.line.waitOver();
  EXPECT_EQ(screen.console.row(24), std::string(80, '-'));
}

TEST(WaitLine, ALongNameIsCutToItsEnd) {
  WaitScreen screen;
  screen.line.waiting("/var/spool/printers/office-second-floor", 1500ms);
  EXPECT_EQ(screen.console.row(24),
            "Waiting for the printer (office-second-floor) ...   Press [ESC] to stop printing");
  EXPECT_EQ(screen.console.row(24).size(), 80u);
}

// The mail system's waits read the same way in their own words, and ESC gives
// the message up as it gives a print run up.
TEST(WaitLine, TheMailSystemsWaitInItsOwnWords) {
  WaitScreen screen;
  WaitLine mail{screen.console, mailWaitText};
  mail.waiting("msmtp", 1500ms);
  EXPECT_EQ(screen.console.row(24),
            "Waiting for the mail system (msmtp) ...   Press [ESC] to stop sending");
  screen.expectAsBeforeButRow24();
  mail.waiting("/usr/local/libexec/mail-gateway/submit-to-office", 10ms);
  EXPECT_EQ(screen.console.row(24),
            "Waiting for the mail system (submit-to-office) ...   Press [ESC] to stop sending");
  screen.console.press({Key::escape});
  EXPECT_THROW(mail.waiting("msmtp", 1600ms), ReturnToMainMenu);
  EXPECT_EQ(screen.console.row(24), "row 24 before the wait");
}

}  // namespace
}  // namespace quillon
