#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"

namespace quillon::testing {
namespace {

// What `stty` shows for a terminal in its normal line mode.
const std::string normalModes = "icrnl ixon opost isig icanon echo";

void startAtTheMenu(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  // While the program runs it has the alternate screen and the keypad mode.
  EXPECT_EQ(terminal.paneFormat("#{alternate_on} #{keypad_cursor_flag}"), "1 1");
}

void expectTerminalGivenBack(const TmuxSession& terminal) {
  EXPECT_EQ(terminal.paneFormat("#{alternate_on}"), "0") << "still on the alternate screen";
  EXPECT_EQ(terminal.paneFormat("#{cursor_flag}"), "1") << "cursor left hidden";
  EXPECT_EQ(terminal.paneFormat("#{keypad_cursor_flag}"), "0") << "keypad mode left on";
  EXPECT_EQ(terminal.terminalModesAfterExit(), normalModes) << terminal.capture();
}

TEST(TerminalInTmux, OptionNineEndsAndGivesTheTerminalBack) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.type("9");
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 0);
  expectTerminalGivenBack(terminal);
  EXPECT_EQ(terminal.capture().find("MAIN MENU"), std::string::npos) << terminal.capture();
}

TEST(TerminalInTmux, CtrlCEndsAndGivesTheTerminalBack) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.type("6");
  ASSERT_TRUE(terminal.waitFor("*** Information on Program ***"));
  terminal.sendKeys("C-c");
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 128 + SIGINT);
  expectTerminalGivenBack(terminal);
}

// The quit key (Ctrl-\, which the terminal still turns into SIGQUIT in
// cbreak mode) ends the program as Ctrl-C does.
TEST(TerminalInTmux, TheQuitKeyEndsAndGivesTheTerminalBack) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.type("6");
  ASSERT_TRUE(terminal.waitFor("*** Information on Program ***"));
  terminal.sendKeys("-H 1c");
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 128 + SIGQUIT);
  expectTerminalGivenBack(terminal);
}

// How a crash signal ends the program once the terminal is given back: with
// the signal, or, under the address sanitizer, whose own handler comes next
// for SIGSEGV, SIGBUS and SIGFPE, with the status 1 of its report.
int crashStatus(int signal) {
#if defined(__SANITIZE_ADDRESS__)
  if (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE) return 1;
#endif
  return 128 + signal;
}

// A crash ends the program with its signal, but only after the terminal is
// given back.
TEST(TerminalInTmux, ACrashSignalGivesTheTerminalBackFirst) {
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal));
    TmuxSession terminal;
    startAtTheMenu(terminal);
    terminal.signal(signal);
    ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
    EXPECT_EQ(terminal.exitStatus(), crashStatus(signal));
    expectTerminalGivenBack(terminal);
  }
}

TEST(TerminalInTmux, SigtermEndsAndGivesTheTerminalBack) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.signal(SIGTERM);
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 128 + SIGTERM);
  expectTerminalGivenBack(terminal);
}

// The hang-up a closed terminal sends, here with the terminal still there to
// show that it was given back.
TEST(TerminalInTmux, HangUpEndsAndGivesTheTerminalBack) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.signal(SIGHUP);
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 128 + SIGHUP);
  expectTerminalGivenBack(terminal);
}

TEST(TerminalInTmux, ClosedTerminalEndsTheProgram) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  const pid_t program = terminal.programId();
  ASSERT_GT(program, 0);
  terminal.closeTerminal();
  EXPECT_TRUE(terminal.waitForExit()) << "still running after its terminal was closed";
  EXPECT_EQ(terminal.exitStatus(), 128 + SIGHUP) << "ended without unwinding";
}

TEST(TerminalInTmux, SmallWindowShowsANoticeUntilEnlarged) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.resize(60, 20);
  ASSERT_TRUE(terminal.waitFor("at least 80 x 24")) << terminal.capture();
  // Not an answer to the menu nobody can see; read before the window grows.
  terminal.typeNoChange("8");
  terminal.resize(80, 25);
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.row(20), std::string(21, ' ') + menuPrompt);
  EXPECT_EQ(terminal.capture().find("How ZEB can help YOU ***"), std::string::npos);
  terminal.type("8");
  EXPECT_TRUE(terminal.waitFor("*** How ZEB can help YOU ***")) << terminal.capture();
}

// The abort choice of the error screen ends the program; its report is
// printed again on the terminal given back, so it stays readable.
TEST(TerminalInTmux, AbortLeavesTheReportOnTheRestoredTerminal) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  // A folder where the settings file should be: it opens, but cannot be read.
  std::filesystem::create_directory(terminal.folder().path() / "REQDEF.DAT");
  terminal.type("1");
  ASSERT_TRUE(terminal.waitFor("(R)esume or (A)bort [R]")) << terminal.capture();
  EXPECT_EQ(terminal.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(terminal.paneFormat("#{alternate_on}"), "1");
  terminal.type("a");
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 2);
  expectTerminalGivenBack(terminal);
  const std::string shown = terminal.capture();
  EXPECT_NE(shown.find("An Error Has Been Detected!"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Bad File Name"), std::string::npos) << shown;
  EXPECT_NE(shown.find("(R)esume or (A)bort [A]"), std::string::npos) << shown;  // as answered
}

// Each of these keys is one key to the program, so each goes on past one
// pause; a key that fell apart into ESC and letters would go back to the
// menu instead.
TEST(TerminalInTmux, FunctionAndCursorKeysArriveWhole) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  for (const char* key : {"F1", "BTab", "Left", "Right", "BSpace", "Enter", "KPEnter"}) {
    terminal.sendKeysNoChange(key);
  }
  terminal.type("8");
  ASSERT_TRUE(terminal.waitFor("*** How ZEB can help YOU ***")) << "a key was taken for a digit";
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();

  terminal.type("6");
  const std::pair<const char*, const char*> steps[] = {
      {"F1", "(Page Two)"},
      {"BTab", "(Page Three)"},
      {"Left", "(Page Four)"},
      {"Right", "(Page Five)"},
  };
  for (const auto& [key, page] : steps) {
    terminal.sendKeys(key);
    EXPECT_TRUE(terminal.waitFor(page)) << key << "\n" << terminal.capture();
  }
  terminal.sendKeys("BSpace");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();

  terminal.type("6");
  ASSERT_TRUE(terminal.waitFor("*** Information on Program ***"));
  terminal.sendKeys("KPEnter");
  EXPECT_TRUE(terminal.waitFor("(Page Two)")) << terminal.capture();
  terminal.sendKeys("Enter");
  EXPECT_TRUE(terminal.waitFor("(Page Three)")) << terminal.capture();
  terminal.sendKeys("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

}  // namespace
}  // namespace quillon::testing
