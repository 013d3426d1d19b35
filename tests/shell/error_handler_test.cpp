#include "shell/error_screen.h"

#include <gtest/gtest.h>

#include "core/return_to_main_menu.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::FileOperation;
using testing::Rig;

const std::string choiceRow8 =
    "If you choose to (R)esume the program will attempt to rerun the statement that";
const std::string choiceRow9 =
    "caused the error.  If you (A)bort then you will be returned to the operating";

TEST(ErrorScreen, NumberWithItsOwnText) {
  Rig rig;
  rig.console.press({"R"});
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::diskFull), 42);
  EXPECT_EQ(rig.console.bells(), 2);
  EXPECT_EQ(rig.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(rig.console.row(2), "");
  EXPECT_EQ(rig.console.row(3), "Disk is Full");
  EXPECT_EQ(rig.console.row(4), "");
  EXPECT_NE(rig.console.row(5), "");
  EXPECT_EQ(rig.console.row(6), "");
  EXPECT_EQ(rig.console.row(7), "");
  EXPECT_EQ(rig.console.row(8), choiceRow8);
  EXPECT_EQ(rig.console.row(9), choiceRow9);
  EXPECT_EQ(rig.console.row(10), "system.");
  EXPECT_EQ(rig.console.row(22), "(R)esume or (A)bort [R]");
}

TEST(ErrorScreen, NumberWithoutTextShowsTheGenericLines) {
  Rig rig;
  rig.console.press({Key::enter});
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::typeMismatch), 1234);
  EXPECT_EQ(rig.console.row(3), "Error Number 13 has occurred -- probably a Programming Error");
  EXPECT_EQ(rig.console.row(4), "Occurred on Line  1234");
  EXPECT_EQ(rig.console.row(5), "");
  EXPECT_NE(rig.console.row(6), "");
  EXPECT_LE(rig.console.row(6).size(), 80u);
  EXPECT_EQ(rig.console.row(9), choiceRow8);
  EXPECT_EQ(rig.console.row(11), "system.");
}

// A time-out is the printer's, not the program's: its text, and the
// location line that names the printer, in the rows of the generic lines.
// A failure the other side said something about (a spooler's complaint)
// shows it there after the step, also for a number with a text.
TEST(ErrorScreen, TextAndLocationOfAPrinterFailure) {
  struct Case {
    const char* name;
    Failure failure;
    const char* text;
    std::string location;  // cut to the row's 79 characters
  };
  const Case cases[] = {
      {"time-out", Failure(errors::printerTimeout, "waiting for", "lp"), "Device Timeout",
       "Occurred on Line  52 waiting for lp"},
      {"time-out with a complaint",
       Failure(errors::printerTimeout, "waiting for", "lp")
           .saying("Error - Scheduler Not Responding"),
       "Device Timeout", "Occurred on Line  52 waiting for lp: Error - Scheduler Not Responding"},
      {"I/O error with a complaint",
       Failure(errors::deviceIoError, "printing through", "lp")
           .saying("The printer or class does not exist."),
       "Device I/O Error",
       "Occurred on Line  52 printing through lp: The printer or class does not exist."},
      {"a complaint longer than the row",
       Failure(errors::deviceIoError, "printing through", "lp").saying(std::string(80, 'x')),
       "Device I/O Error", "Occurred on Line  52 printing through lp: " + std::string(37, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.console.press({"R"});
    rig.errorScreen.handleFailure(rig.ctx, c.failure, 52);
    EXPECT_EQ(rig.console.row(3), c.text);
    EXPECT_EQ(rig.console.row(4), c.location);
    EXPECT_EQ(rig.console.row(5), "");
    EXPECT_NE(rig.console.row(6), "");
    EXPECT_EQ(rig.console.row(9), choiceRow8);
    EXPECT_EQ(rig.console.row(11), "system.");
    EXPECT_EQ(rig.console.row(22), "(R)esume or (A)bort [R]");
  }
}

// A command's last lines of error output stand under the report, one a
// row from row 13, with the prompt where it always is; the location line
// keeps the summary.
TEST(ErrorScreen, TheCommandsLastLinesStandUnderTheReport) {
  const std::vector<std::string> said{
      "msmtp: cannot connect to 127.0.0.1, port 8029: Connection refused",
      "msmtp: could not send mail (account default from /dev/null)"};
  Rig rig;
  rig.console.press({"R"});
  rig.errorScreen.handleFailure(rig.ctx,
                                Failure(errors::deviceIoError, "sending through", "msmtp")
                                    .saying("could not send mail (account default from /dev/null)")
                                    .complaining(said),
                                52);
  EXPECT_EQ(rig.console.row(4),
            "Occurred on Line  52 sending through msmtp: could not send mail (account defaul");
  EXPECT_EQ(rig.console.row(11), "system.");
  EXPECT_EQ(rig.console.row(12), "");
  EXPECT_EQ(rig.console.row(13), said[0]);
  EXPECT_EQ(rig.console.row(14), said[1]);
  for (int row = 15; row <= 21; ++row) EXPECT_EQ(rig.console.row(row), "") << row;
  EXPECT_EQ(rig.console.row(22), "(R)esume or (A)bort [R]");
}

// Eight lines of 80 characters fill rows 13 to 20 and no more; a line past
// the screen's width is cut; the rows above and the prompt stay as they are.
TEST(ErrorScreen, EightFullLinesFitAboveThePrompt) {
  std::vector<std::string> said;
  for (char c = 'a'; c < 'a' + 8; ++c) said.push_back(std::string(80, c));
  said.back() += "beyond";
  Rig rig;
  rig.console.press({"R"});
  rig.errorScreen.handleFailure(
      rig.ctx,
      Failure(errors::deviceIoError, "printing through", "lp").saying("x").complaining(said), 52);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rig.console.row(13 + i), std::string(80, static_cast<char>('a' + i))) << i;
  }
  EXPECT_EQ(rig.console.row(21), "");
  EXPECT_EQ(rig.console.row(22), "(R)esume or (A)bort [R]");
  EXPECT_EQ(rig.console.row(11), "system.");
}

TEST(ErrorScreen, SmallRResumesAndOtherAnswersAskAgain) {
  Rig rig;
  rig.console.press({"x", "?", "r"});
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::diskNotReady), 1);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.row(22), "(R)esume or (A)bort [R]");
  EXPECT_EQ(rig.console.textAt(22, 22, 1), "R");
}

TEST(ErrorScreen, F1CountsAsAnEmptyAnswer) {
  Rig rig;
  rig.console.press({Key::f1});
  EXPECT_NO_THROW(rig.errorScreen.handleFailure(rig.ctx, Failure(errors::deviceFault), 1));
}

TEST(ErrorScreen, AbortCarriesTheReport) {
  Rig rig;
  rig.console.press({"a"});
  try {
    rig.errorScreen.handleFailure(rig.ctx, Failure(errors::outOfPaper), 1);
    FAIL() << "no abort";
  } catch (const ProgramAbort& abort) {
    EXPECT_NE(abort.report.find("An Error Has Been Detected!\n\nOut of Paper\n"),
              std::string::npos);
  }
  EXPECT_EQ(rig.console.row(3), "Out of Paper");  // the screen is not cleared
}

TEST(ErrorScreen, EscapeReturnsToMainMenu) {
  Rig rig;
  rig.console.press({Key::escape});
  EXPECT_THROW(rig.errorScreen.handleFailure(rig.ctx, Failure(errors::writeProtected), 1),
               ReturnToMainMenu);
}

TEST(Attempt, ResumeRunsTheFailingStepAgain) {
  Rig rig;
  rig.files.failAt(FileOperation::remove, errors::diskNotReady, 1, 2);
  rig.folder.write("A.DAT", "x");
  rig.console.press({"R", Key::enter});
  attempt(rig.ctx, [&] { rig.files.remove("A.DAT"); });
  EXPECT_FALSE(rig.folder.exists("A.DAT"));
  EXPECT_EQ(rig.files.calls(FileOperation::remove), 3);
  EXPECT_EQ(rig.console.row(3), "Disk Not Ready");
}

TEST(Attempt, MissingFileClearsFileFoundSilently) {
  Rig rig;
  rig.state.fileFound = true;
  attempt(rig.ctx, [&] { rig.files.remove("NONE.DAT"); });
  EXPECT_FALSE(rig.state.fileFound);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.console.row(1), "");
}

TEST(Attempt, GenericLineNamesTheSourceLineOfTheStep) {
  Rig rig;
  rig.console.press({"R"});
  int runs = 0;
  const unsigned line = __LINE__ + 1;
  attempt(rig.ctx, [&] {
    if (++runs == 1) throw Failure(errors::badTemplate);
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(rig.console.row(4), "Occurred on Line  " + std::to_string(line));
}

TEST(Attempt, EscapeAtTheErrorPromptLeavesTheStep) {
  Rig rig;
  rig.files.failAt(FileOperation::openForWriting, errors::diskFull);
  rig.console.press({Key::escape});
  EXPECT_THROW(attempt(rig.ctx, [&] { rig.files.openForWriting("B.DAT"); }), ReturnToMainMenu);
  EXPECT_FALSE(rig.folder.exists("B.DAT"));
}

TEST(ProbeFile, ExistingFileIsOpenForTheCaller) {
  Rig rig;
  rig.folder.write("REQDEF.DAT", "1\r\n");
  const auto file = probeFile(rig.ctx, "REQDEF.DAT");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(rig.state.fileFound);
  char buffer[8];
  EXPECT_EQ(file->read(buffer, sizeof buffer), 3u);
}

TEST(ProbeFile, MissingFileClearsFileFoundAndOpensNothing) {
  Rig rig;
  rig.state.fileFound = true;
  EXPECT_EQ(probeFile(rig.ctx, "MAP9999.ORD"), nullptr);
  EXPECT_FALSE(rig.state.fileFound);
  EXPECT_EQ(rig.console.bells(), 0);
}

}  // namespace
}  // namespace quillon
