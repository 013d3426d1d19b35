#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/order_record.h"
#include "core/program_state.h"
#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/order_file.h"
#include "support/print_fixtures.h"
#include "support/printer_runs.h"

namespace quillon::testing {
namespace {

using namespace std::chrono_literals;

// A spooler that neither reads nor ends; it notes its process id.
const std::string hungSpooler = "echo $$ > hang.pid\nexec sleep 30\n";

// Starts a review of a one-item order file to the printer, up to the moment
// the spooler has been started; the checklist screen, as it was when it
// was answered, goes to `checklistScreen`.
void startReviewOnThePrinter(TmuxSession& terminal, std::string* checklistScreen = nullptr) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  writeScript(terminal.folder().path() / "hang.sh", hungSpooler);
  OrderRecord record;
  record.docId = "A0A";
  record.stockNumber = "STOCK1";
  record.quantity = "00002";
  terminal.folder().write("MAP8142.ORD", orderFileLine(recordText(record)));
  reviewOnThePrinter(terminal, "R");
  if (checklistScreen != nullptr) *checklistScreen = terminal.capture();
  terminal.type("x");
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!terminal.folder().exists("hang.pid") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(terminal.folder().exists("hang.pid"));
}

int spoolerId(const TmuxSession& terminal) {
  int pid = 0;
  std::ifstream(terminal.folder().path() / "hang.pid") >> pid;
  return pid;
}

TEST(PrinterInTerminal, ASpoolerThatDoesNotEndIsATimeOutAndEscapeEndsIt) {
  TmuxSession terminal("QUILLON_PRINTER='|./hang.sh' QUILLON_PRINTER_TIMEOUT=1");
  startReviewOnThePrinter(terminal);
  ASSERT_TRUE(terminal.waitForRow(3, "Device Timeout")) << terminal.capture();
  EXPECT_EQ(terminal.row(1), "An Error Has Been Detected!");
  EXPECT_TRUE(std::regex_match(
      terminal.row(4), std::regex("Occurred on Line  [0-9]+ printing through \\./hang\\.sh")))
      << terminal.capture();
  const int spooler = spoolerId(terminal);
  EXPECT_TRUE(processExists(spooler));
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  EXPECT_FALSE(processExists(spooler));
  endWithOptionNine(terminal);
}

// The rows of a captured screen, counted from 1.
std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows{""};
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  rows.resize(26);
  return rows;
}

// A spooler that takes no bytes: after a second row 24 says that the
// program waits for it, nothing else on the screen moves, and ESC ends the
// spooler and returns to the main menu at once, long before the time-out.
TEST(PrinterInTerminal, AWaitForTheSpoolerShowsAndEscapeEndsIt) {
  TmuxSession terminal("QUILLON_PRINTER='|./hang.sh' QUILLON_PRINTER_TIMEOUT=30");
  std::string checklistScreen;
  startReviewOnThePrinter(terminal, &checklistScreen);
  ASSERT_TRUE(terminal.waitForRow(
      24, "Waiting for the printer (./hang.sh) ...   Press [ESC] to stop printing", 3s))
      << terminal.capture();
  const auto before = rowsOf(checklistScreen);
  const auto waiting = rowsOf(terminal.capture());
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(waiting[row], before[row]) << row;
  const int spooler = spoolerId(terminal);
  EXPECT_TRUE(processExists(spooler));
  const auto start = std::chrono::steady_clock::now();
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle, 3s)) << terminal.capture();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_FALSE(processExists(spooler));
  EXPECT_EQ(terminal.row(24), "");
  endWithOptionNine(terminal);
}

// A spooler that refuses the job (here an lp of the folder's own, found
// through PATH) says why, and the report shows it: its last line on the
// location line, its lines of error output under the report.
TEST(PrinterInTerminal, TheSpoolersComplaintIsOnTheReport) {
  TmuxSession terminal("PATH=\"$PWD/bin:$PATH\" QUILLON_PRINTER='|lp -d nosuch'");
  const auto bin = terminal.folder().path() / "bin";
  std::filesystem::create_directory(bin);
  writeScript(bin / "lp",
              "echo $$ > hang.pid\necho 'lp: Error - the scheduler is not running.' >&2\n"
              "printf 'lp: The printer\\tor class does not exist.\\n' >&2\nexit 1\n");
  startReviewOnThePrinter(terminal);
  ASSERT_TRUE(terminal.waitForRow(3, "Device I/O Error")) << terminal.capture();
  EXPECT_TRUE(std::regex_match(
      terminal.row(4),
      std::regex("Occurred on Line  [0-9]+ printing through lp: The printer or class does not "
                 "exist\\.")))
      << terminal.capture();
  EXPECT_EQ(terminal.row(12), "");
  EXPECT_EQ(terminal.row(13), "lp: Error - the scheduler is not running.");
  EXPECT_EQ(terminal.row(14), "lp: The printer or class does not exist.");
  EXPECT_EQ(terminal.row(15), "");
  EXPECT_EQ(terminal.row(22), "(R)esume or (A)bort [R]");
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

// A spooler that takes 4 KiB every 0.15 s never goes a time-out without
// taking bytes: a review of 1,500 items (about 120 KB) goes through it with
// a time-out of 1 s, although its pipe holds 2.4 s of its reading when the
// run ends.
TEST(PrinterInTerminal, ASlowSpoolerThatKeepsTakingBytesGetsNoTimeOut) {
  TmuxSession terminal("QUILLON_PRINTER='|./slow.sh job' QUILLON_PRINTER_TIMEOUT=1");
  const TempFolder& folder = terminal.folder();
  writeScript(folder.path() / "slow.sh",
              "while :; do\n"
              "  dd bs=4096 count=1 status=none > part\n"
              "  [ -s part ] || exit 0\n"
              "  cat part >> \"$1\"\n"
              "  sleep 0.15\n"
              "done\n");
  writeOrderFile(folder, orderItems(1500));
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  reviewOnThePrinter(terminal, "R");
  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle, 20s)) << terminal.capture();
  const std::string job = folder.read("job");
  EXPECT_GT(job.size(), 120'000u);
  EXPECT_NE(job.find("\r\n%1500  "), std::string::npos);  // "###" holds no 1500
  EXPECT_NE(job.find("<End of File>"), std::string::npos);
  endWithOptionNine(terminal);
}

TEST(PrinterInTerminal, AStopSignalEndsAWaitForTheSpooler) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TmuxSession terminal("QUILLON_PRINTER='|./hang.sh' QUILLON_PRINTER_TIMEOUT=30");
    startReviewOnThePrinter(terminal);
    // The program is waiting for the spooler to end.
    std::this_thread::sleep_for(300ms);
    const int spooler = spoolerId(terminal);
    terminal.signal(signal);
    EXPECT_EQ(terminal.exitStatus(5s), 128 + signal) << terminal.capture();
    EXPECT_FALSE(processExists(spooler));
  }
}

// A spooler that makes its job only at the end of its input, as lp does,
// and then takes its time; it notes its process id.
const std::string jobAtTheEnd =
    "echo $$ > hang.pid\n/bin/cat > part && mv part job\nexec sleep 40\n";

// Option 5 of a Standard Form 344 of three sheets through that spooler, up
// to the prompt after the first sheet. The spooler is started only on the
// whole run, so none runs yet.
void startThreeSheetsOnThePrinter(TmuxSession& terminal) {
  const TempFolder& folder = terminal.folder();
  writeScript(folder.path() / "spool.sh", jobAtTheEnd);
  writeRequisitionDefinitionFile(folder, format::sf344);
  Sf344Header header;
  header[Sf344Header::signature1] = "J DOE";
  writeHeader(folder, header);
  writeOrderFile(folder, orderItems(40));  // 16 items a sheet
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  chooseTheOrderToPrint(terminal);
  ASSERT_TRUE(terminal.waitFor(checklist)) << terminal.capture();
  terminal.type("c");
  ASSERT_TRUE(terminal.waitFor("Page 1 is completed.  Please insert next sheet"))
      << terminal.capture();
  EXPECT_FALSE(folder.exists("hang.pid")) << "the spooler was started on part of the run";
}

// A stop signal in the middle of a run gives it up as ESC at the error
// screen does: no spooler ever sees the sheets printed so far, and the
// program is gone at once, not after the time-out.
TEST(PrinterInTerminal, AStopSignalInARunGivesItUpAndEndsAtOnce) {
  struct Stop {
    const char* name;
    const char* keys;  // send-keys arguments, or else the signal is sent
    int signal;
  };
  const Stop stops[] = {{"Ctrl-C", "C-c", SIGINT},
                        {"Ctrl-\\", "-H 1c", SIGQUIT},
                        {"SIGTERM", nullptr, SIGTERM},
                        {"SIGHUP", nullptr, SIGHUP}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    TmuxSession terminal("QUILLON_PRINTER='|./spool.sh' QUILLON_PRINTER_TIMEOUT=20");
    startThreeSheetsOnThePrinter(terminal);
    const auto start = std::chrono::steady_clock::now();
    if (stop.keys != nullptr) {
      terminal.sendKeysNoChange(stop.keys);
    } else {
      terminal.signal(stop.signal);
    }
    EXPECT_EQ(terminal.exitStatus(3s), 128 + stop.signal) << terminal.capture();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(terminal.folder().exists("hang.pid")) << "a spooler was started";
    EXPECT_FALSE(terminal.folder().exists("job")) << "the spooler took the run for a whole job";
  }
}

}  // namespace
}  // namespace quillon::testing
