// Nothing half-sent: the real program in tmux hands a printer or mail
// command only a whole run, so a command that takes part of it has failed,
// and a program killed at any moment of a large run leaves nothing or the
// whole run delivered, never a part.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "e2e/menu_steps.h"
#include "e2e/private_smtp.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/mail_reading.h"
#include "support/order_fixtures.h"
#include "support/print_fixtures.h"
#include "support/printer_runs.h"

namespace quillon::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string menuTitle = std::string(29, ' ') + "***  MAIN MENU  ***";
const std::string menuPrompt = "Enter a NUMBER from above (1 thru 9)";
const std::string filePrompt = "Which Order (.ORD) File to Print? [MAP    ]";

// Whether the process runs: a zombie that nobody reaps (the program was
// killed, and init here may not reap) has ended.
bool running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Waits until the command whose process id the file holds has ended; at
// once when it never started.
void waitForTheCommand(const TempFolder& folder, const std::string& pidFile) {
  const auto deadline = Clock::now() + 60s;
  // A command just started may not have written its id yet.
  std::this_thread::sleep_for(100ms);
  if (!folder.exists(pidFile)) return;
  int pid = 0;
  std::ifstream(folder.path() / pidFile) >> pid;
  while (pid > 0 && running(pid) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(pid > 0 && running(pid)) << "the command is still running";
}

// A large order: serials have four digits, so they come round again.
std::vector<OrderRecord> manyItems(int count) {
  std::vector<OrderRecord> items;
  for (int i = 0; i < count; ++i) items.push_back(orderItem(i % 9999 + 1));
  return items;
}

void prepareMail(const TempFolder& folder, int items) {
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::electronicMail, standardDefaults(), {}));
  writeOrderFile(folder, manyItems(items));
}

// Option 5 up to the last character of the order's name, which the caller
// types.
void upToTheLastKey(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("5");
  ASSERT_TRUE(terminal.waitFor(filePrompt)) << terminal.capture();
  terminal.type("MAP814");
}

// The error report's location line with its line number as N.
std::string location(const TmuxSession& terminal) {
  return std::regex_replace(terminal.row(4), std::regex("^Occurred on Line  [0-9]+ "),
                            "Occurred on Line  N ");
}

// `|true` takes nothing and `|head -c 100` the first 100 bytes of a message
// of about 2,200: neither has sent it. Resume runs the command again, and
// ESC gives the message up.
TEST(WholeRunsInTerminal, AMailCommandThatTakesPartOfTheMessageHasNotSentIt) {
  struct Case {
    const char* command;
    const char* said;
  };
  const Case cases[] = {{"true", "Occurred on Line  N sending through true: read 0 of "},
                        {"head -c 100", "Occurred on Line  N sending through head: read 100 of "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TmuxSession terminal(std::string("QUILLON_MAIL='|") + c.command +
                         "' QUILLON_MAIL_TO=orders@example.org");
    prepareMail(terminal.folder(), 10);
    upToTheLastKey(terminal);
    terminal.type("2");
    ASSERT_TRUE(terminal.waitFor("An Error Has Been Detected!")) << terminal.capture();
    EXPECT_EQ(terminal.row(3), "Device I/O Error");
    EXPECT_TRUE(location(terminal).starts_with(c.said)) << terminal.row(4);
    terminal.sendKeys("Enter");
    ASSERT_TRUE(terminal.waitFor("An Error Has Been Detected!")) << terminal.capture();
    EXPECT_EQ(terminal.row(3), "Device I/O Error");
    terminal.sendKeys("Escape");
    ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
    EXPECT_EQ(terminal.row(23), "") << "no message was handed to the mail system";
  }
}

TEST(WholeRunsInTerminal, APrinterCommandThatTakesNothingHasNotPrinted) {
  TmuxSession terminal("QUILLON_PRINTER='|true'");
  writeOrderFile(terminal.folder(), orderItems(10));
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  reviewOnThePrinter(terminal, "R");
  terminal.type("x");
  ASSERT_TRUE(terminal.waitFor("An Error Has Been Detected!")) << terminal.capture();
  EXPECT_EQ(terminal.row(3), "Device I/O Error");
  EXPECT_TRUE(
      location(terminal).starts_with("Occurred on Line  N printing through true: read 0 of "))
      << terminal.row(4);
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

// How long a run takes from its last key to the main menu or the line that
// says it went, and the moments to kill the program at: spread over the
// whole of it, from the key to a little past the end.
std::vector<std::chrono::milliseconds> killMoments(Clock::duration whole, int count) {
  std::mt19937 random(std::random_device{}());
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(whole) * 6 / 5;
  std::uniform_int_distribution<long> pick(0, std::max<long>(1, span.count()));
  std::vector<std::chrono::milliseconds> moments;
  for (int i = 0; i < count; ++i) moments.emplace_back(pick(random));
  return moments;
}

constexpr int kills = 20;

// A large message through msmtp to an SMTP server of the test's own, the
// program killed (SIGKILL) at 20 moments of it: the server has taken
// nothing or the whole message each time.
TEST(WholeRunsInTerminal, AKilledProgramSendsNothingOrTheWholeMessage) {
  if (const auto why = PrivateSmtp::whyItCannotRun()) GTEST_SKIP() << *why;
  constexpr int items = 20'000;
  PrivateSmtp smtp;
  const std::string environment =
      "QUILLON_MAIL='" + smtp.msmtpChannel("./msmtp.sh") + "' QUILLON_MAIL_TO=orders@example.org";
  const auto prepare = [&](const TempFolder& folder) {
    prepareMail(folder, items);
    writeScript(folder.path() / "msmtp.sh", "echo $$ > msmtp.pid\nexec msmtp \"$@\"\n");
  };
  std::string cards;
  for (const auto& item : manyItems(items)) cards += recordText(item) + crlf;
  const auto whole = [&](const TakenMessage& taken) {
    const ReadMessage message = readMailMessage(taken.bytes);
    return message.parts.size() == 2 && message.parts[1].content == cards &&
           crlfLines(message.parts[0].content).size() == 2u + 2 * items;
  };

  Clock::duration took{};
  {
    TmuxSession terminal(environment);
    prepare(terminal.folder());
    upToTheLastKey(terminal);
    const auto start = Clock::now();
    terminal.sendKeysAndGoOn("2");
    ASSERT_TRUE(terminal.waitFor("handed to the mail system", 60s)) << terminal.capture();
    took = Clock::now() - start;
    ASSERT_TRUE(smtp.waitForMessages(1));
    ASSERT_TRUE(whole(smtp.messages().at(0))) << "the run without a kill";
  }
  int delivered = 0;
  for (const auto moment : killMoments(took, kills)) {
    SCOPED_TRACE(
        std::to_string(moment.count()) + " ms into " +
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
        " ms");
    const std::size_t before = smtp.messages().size();
    TmuxSession terminal(environment);
    prepare(terminal.folder());
    upToTheLastKey(terminal);
    terminal.sendKeysAndGoOn("2");
    std::this_thread::sleep_for(moment);
    terminal.signal(SIGKILL);
    ASSERT_EQ(terminal.exitStatus(5s), 128 + SIGKILL);
    waitForTheCommand(terminal.folder(), "msmtp.pid");
    // The server's last look at a message that just arrived.
    std::this_thread::sleep_for(200ms);
    const auto taken = smtp.messages();
    ASSERT_LE(taken.size(), before + 1);
    if (taken.size() == before + 1) {
      ++delivered;
      EXPECT_TRUE(whole(taken.back()))
          << "part of the message was sent: " << taken.back().bytes.size() << " bytes";
    }
  }
  std::cout << delivered << " of " << kills << " killed runs delivered the whole message\n";
}

// A large review through a command that keeps what it reads, the program
// killed at 20 moments of it: the command has kept nothing or the whole run.
TEST(WholeRunsInTerminal, AKilledProgramPrintsNothingOrTheWholeRun) {
  constexpr int items = 20'000;
  const std::string environment = "QUILLON_PRINTER='|./keep.sh'";
  const auto start = [&](TmuxSession& terminal) {
    const TempFolder& folder = terminal.folder();
    writeOrderFile(folder, manyItems(items));
    writeScript(folder.path() / "keep.sh", "echo $$ > keep.pid\nexec cat > job\n");
    ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
    reviewOnThePrinter(terminal, "R");
  };

  std::string run;
  Clock::duration took{};
  {
    TmuxSession terminal(environment);
    start(terminal);
    const auto begun = Clock::now();
    terminal.sendKeysAndGoOn("x");
    ASSERT_TRUE(terminal.waitForRow(8, menuTitle, 60s)) << terminal.capture();
    took = Clock::now() - begun;
    run = terminal.folder().read("job");
    ASSERT_GT(run.size(), 1'000'000u);
    ASSERT_NE(run.find("<End of File>"), std::string::npos);
  }
  int printed = 0;
  for (const auto moment : killMoments(took, kills)) {
    SCOPED_TRACE(
        std::to_string(moment.count()) + " ms into " +
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
        " ms");
    TmuxSession terminal(environment);
    start(terminal);
    terminal.sendKeysAndGoOn("x");
    std::this_thread::sleep_for(moment);
    terminal.signal(SIGKILL);
    ASSERT_EQ(terminal.exitStatus(5s), 128 + SIGKILL);
    waitForTheCommand(terminal.folder(), "keep.pid");
    if (!terminal.folder().exists("job")) continue;
    ++printed;
    const std::string job = terminal.folder().read("job");
    EXPECT_TRUE(job == run) << "the command kept " << job.size() << " of " << run.size()
                            << " bytes";
  }
  std::cout << printed << " of " << kills << " killed runs printed the whole run\n";
}

}  // namespace
}  // namespace quillon::testing
