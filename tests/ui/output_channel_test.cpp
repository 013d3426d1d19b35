#include "ui/output_channel.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "support/printer_runs.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

const std::string crlf = "\r\n";

TEST(PrinterChannel, EndsALineBeforeATextThatWouldPassTheWidth) {
  Rig rig;
  PrinterChannel printer(rig.ctx);
  printer.write(std::string(70, 'a'));
  printer.write(std::string(11, 'b'));
  printer.endLine();
  printer.finish();
  EXPECT_EQ(rig.printer.printed, std::string(70, 'a') + crlf + std::string(11, 'b') + crlf);
  EXPECT_EQ(rig.printer.runs, 1);
}

TEST(PrinterChannel, ALineThatReachesTheWidthEndsAtOnce) {
  Rig rig;
  PrinterChannel printer(rig.ctx);
  printer.write(std::string(70, 'a'));
  printer.write(std::string(10, 'b'));
  printer.endLine();
  printer.write(std::string(85, 'c'));
  printer.endLine();
  printer.flush();
  EXPECT_EQ(rig.printer.printed, std::string(70, 'a') + std::string(10, 'b') + crlf + crlf +
                                     std::string(80, 'c') + crlf + std::string(5, 'c') + crlf);
}

TEST(PrinterChannel, AWidthOf132StaysForLaterRuns) {
  Rig rig;
  {
    PrinterChannel printer(rig.ctx);
    printer.setWidth(132);
    printer.write(std::string(100, 'a'));
    printer.write(std::string(32, 'b'));
    printer.write("c");
    printer.finish();
  }
  EXPECT_EQ(rig.printer.printed, std::string(100, 'a') + std::string(32, 'b') + crlf + "c");
  rig.printer.printed.clear();
  PrinterChannel next(rig.ctx);
  next.endLine();
  next.write(std::string(120, 'd'));
  next.write(std::string(13, 'e'));
  next.flush();
  EXPECT_EQ(rig.printer.printed, crlf + std::string(120, 'd') + crlf + std::string(13, 'e'));
}

TEST(PrinterChannel, AFormFeedStartsTheColumnAgain) {
  Rig rig;
  PrinterChannel printer(rig.ctx);
  printer.write(std::string(60, 'a'));
  printer.write("\x0C");
  printer.write(std::string(79, 'b'));
  printer.flush();
  EXPECT_EQ(rig.printer.printed, std::string(60, 'a') + "\x0C" + std::string(79, 'b'));
  EXPECT_EQ(rig.state.printerLine.column, 79);
}

TEST(PrinterChannel, ResumeRepeatsTheFailingOutput) {
  Rig rig;
  PrinterChannel printer(rig.ctx);
  printer.write("first");
  rig.printer.failNextWrites(errors::outOfPaper);
  rig.console.press({"R"});
  printer.write(std::string(76, 'x'));
  printer.flush();
  EXPECT_EQ(rig.console.row(3), "Out of Paper");
  EXPECT_EQ(rig.printer.printed, "first" + crlf + std::string(76, 'x'));
  EXPECT_EQ(rig.state.printerLine.column, 76);
}

TEST(PrinterChannel, ARunLeftByEscapeIsEndedToo) {
  Rig rig;
  {
    PrinterChannel printer(rig.ctx);
    printer.write("half a page");
  }
  EXPECT_EQ(rig.printer.runs, 1);
  EXPECT_EQ(rig.printer.printed, "half a page");
}

TEST(PrinterChannel, HandsThePrinterBlocksNotPieces) {
  Rig rig;
  constexpr int lines = 10000;
  {
    PrinterChannel printer(rig.ctx);
    testing::printNumberedLines(printer, lines);
    printer.finish();
  }
  const std::string expected = testing::numberedLines(lines);
  EXPECT_EQ(rig.printer.printed, expected);
  // 20,000 pieces in 12 blocks.
  EXPECT_EQ(rig.printer.writes, static_cast<int>((expected.size() + PrinterChannel::blockSize - 1) /
                                                 PrinterChannel::blockSize));
  EXPECT_EQ(rig.printer.runs, 1);
}

// The fault hits the hand-over of whichever block comes next, at different
// points of the run.
TEST(PrinterChannel, AFaultInTheMiddleOfTheRunLeavesEveryByteOnceOnResume) {
  for (const int linesBefore : {0, 900, 1800, 2700}) {
    SCOPED_TRACE(linesBefore);
    Rig rig;
    PrinterChannel printer(rig.ctx);
    testing::printNumberedLines(printer, linesBefore);
    rig.printer.failNextWrites(errors::outOfPaper);
    rig.console.press({"R"});
    testing::printNumberedLines(printer, 4000 - linesBefore);
    printer.write("last");
    printer.finish();
    EXPECT_EQ(rig.console.row(3), "Out of Paper");
    EXPECT_EQ(rig.printer.printed, testing::numberedLines(linesBefore) +
                                       testing::numberedLines(4000 - linesBefore) + "last");
    EXPECT_EQ(rig.state.printerLine.column, 4);
    EXPECT_EQ(rig.printer.abandoned, 0);
  }
}

TEST(PrinterChannel, TheColumnIsWhereThePrinterStandsAfterResumeOrEscape) {
  struct Case {
    const char* name;
    Key answer;
    int column;
    std::string printed;
  };
  const Case cases[] = {{"resume", Key::character('R'), 15, "0123456789abcde"},
                        {"escape", Key::escape, 10, "0123456789"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    {
      PrinterChannel printer(rig.ctx);
      printer.write("0123456789");
      printer.flush();
      printer.write("abcde");
      rig.printer.failNextWrites(errors::printerTimeout);
      rig.console.press(c.answer);
      try {
        printer.flush();
      } catch (const ReturnToMainMenu&) {
      }
    }
    EXPECT_EQ(rig.state.printerLine.column, c.column);
    EXPECT_EQ(rig.printer.printed, c.printed);
    EXPECT_EQ(rig.printer.runs, 1);
  }
}

TEST(PrinterChannel, ARunLeftFromThePrinterErrorScreenIsGivenUp) {
  for (const Key answer : {Key::escape, Key::character('A')}) {
    Rig rig;
    {
      PrinterChannel printer(rig.ctx);
      printer.write("given up");
      rig.printer.failNextWrites(errors::deviceIoError);
      rig.console.press(answer);
      EXPECT_ANY_THROW(printer.finish());
      EXPECT_EQ(rig.printer.abandoned, 1);
    }
    // The channel going away ends nothing more.
    EXPECT_EQ(rig.printer.runs, 1);
    EXPECT_EQ(rig.printer.printed, "");
  }
}

TEST(ScreenChannel, WritesThroughTheConsole) {
  Rig rig;
  ScreenChannel screen(rig.console);
  screen.write(std::string(70, 'a'));
  screen.write(std::string(11, 'b'));
  screen.endLine();
  screen.write("c");
  EXPECT_EQ(rig.console.row(1), std::string(70, 'a'));
  EXPECT_EQ(rig.console.row(2), std::string(11, 'b'));
  EXPECT_EQ(rig.console.row(3), "c");
}

}  // namespace
}  // namespace quillon
