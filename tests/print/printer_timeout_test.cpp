#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "print/printer_sink.h"
#include "shell/error_screen.h"
#include "support/printer_runs.h"
#include "support/rig.h"
#include "ui/output_channel.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using testing::MendedPrinter;
using testing::Rig;

constexpr auto shortTimeout = 300ms;
const std::string timeoutReport = "Error Number 24 has occurred -- probably a Programming Error";

// One print run through the channel on a command printer with a short
// time-out; the first fault is mended and the error screen answered with
// the key.
struct TimeoutRun {
  Rig rig;
  std::vector<int> faults;
  bool leftTheRun = false;

  std::string path(const std::string& name) const { return (rig.folder.path() / name).string(); }
  void script(const std::string& body) const {
    testing::writeScript(rig.folder.path() / "spool.sh", body);
  }
  void print(int lines, Key answer, const std::function<void()>& mend) {
    CommandPrinter sink({path("spool.sh"), path("jobs"), path("go")}, shortTimeout);
    MendedPrinter printer(sink, mend);
    Context ctx{rig.console, rig.files, printer, rig.clock, rig.state, rig.errorScreen};
    rig.console.press(answer);
    try {
      PrinterChannel channel(ctx);
      testing::printNumberedLines(channel, lines);
      channel.finish();
    } catch (const ReturnToMainMenu&) {
      leftTheRun = true;
    } catch (const ProgramAbort&) {
      leftTheRun = true;
    }
    faults = printer.faults;
  }
  void go() const { rig.folder.write("go", ""); }
  std::string jobs() const { return rig.folder.exists("jobs") ? rig.folder.read("jobs") : ""; }
};

// Waits for the file "go" before it does what follows.
const std::string waitForGo = "while [ ! -e \"$2\" ]; do sleep 0.02; done\n";

TEST(PrinterTimeout, ACommandThatTakesNoBytesIsATimeOutAndResumeWaitsAgain) {
  TimeoutRun run;
  run.script(waitForGo + "/bin/cat >> \"$1\"\n");
  constexpr int lines = 3000;  // more than a pipe holds
  run.print(lines, Key::character('R'), [&] { run.go(); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::printerTimeout});
  EXPECT_EQ(run.rig.console.row(3), timeoutReport);
  EXPECT_EQ(run.jobs(), testing::numberedLines(lines));
}

TEST(PrinterTimeout, ACommandThatDoesNotEndIsATimeOutAndResumeWaitsAgain) {
  TimeoutRun run;
  run.script("/bin/cat >> \"$1\"\n" + waitForGo);
  run.print(3, Key::character('R'), [&] { run.go(); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::printerTimeout});
  EXPECT_EQ(run.rig.console.row(3), timeoutReport);
  EXPECT_EQ(run.jobs(), testing::numberedLines(3));
}

TEST(PrinterTimeout, ARunGivenUpAtATimeOutEndsTheCommand) {
  struct Case {
    const char* name;
    Key answer;
    int lines;  // few: the command's exit is awaited; many: it takes no bytes
  };
  const Case cases[] = {{"escape, waiting for the exit", Key::escape, 3},
                        {"abort, waiting for the exit", Key::character('A'), 3},
                        {"escape, writing", Key::escape, 3000},
                        {"abort, writing", Key::character('A'), 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeoutRun run;
    run.script("echo $$ > \"$1\"\nexec sleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    run.print(c.lines, c.answer, [] {});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_TRUE(run.leftTheRun);
    EXPECT_EQ(run.faults, std::vector<int>{errors::printerTimeout});
    int pid = 0;
    std::ifstream(run.path("jobs")) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(testing::processExists(pid));
  }
}

TEST(PrinterTimeout, IsSetInSecondsAndIsSixtySecondsOtherwise) {
  struct Case {
    const char* setting;
    std::chrono::milliseconds timeout;
  };
  const Case cases[] = {
      {nullptr, 60s}, {"", 60s},   {"5", 5s},    {"0.25", 250ms},     {"2.", 2s},
      {"0", 60s},     {"-1", 60s}, {"abc", 60s}, {"1.5s", 60s},       {"1,5", 60s},
      {".5", 60s},    {" 5", 60s}, {"1e3", 60s}, {"604800", 604800s}, {"604801", 60s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printerTimeoutFor(c.setting), c.timeout) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace quillon
