#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <thread>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "platform/print/printer_setting.h"
#include "shell/error_screen.h"
#include "support/failure_of.h"
#include "support/printer_runs.h"
#include "support/rig.h"
#include "ui/output_channel.h"
#include "ui/screen_model.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using testing::MendedPrinter;
using testing::Rig;

constexpr auto shortTimeout = 300ms;
const std::string timeoutReport = "Device Timeout";

// One print run through the channel on a command printer with a short
// time-out; the first fault is mended and the error screen answered with
// the key.
struct TimeoutRun {
  Rig rig;
  std::chrono::milliseconds timeout = shortTimeout;
  std::vector<int> faults;
  bool leftTheRun = false;

  std::string path(const std::string& name) const { return (rig.folder.path() / name).string(); }
  void script(const std::string& body) const {
    testing::writeScript(rig.folder.path() / "spool.sh", body);
  }
  // The location line of the report, its line number as N.
  std::string location() const {
    return std::regex_replace(rig.console.row(4), std::regex("^Occurred on Line  [0-9]+ "),
                              "Occurred on Line  N ");
  }
  // A location line with its line number as N, as far as the report shows
  // it: the line stops short of the screen's last column, which the path of
  // a script in a long temporary folder would pass.
  std::string shown(const std::string& line) const {
    const std::string row = rig.console.row(4);
    std::smatch number;
    const bool numbered =
        std::regex_search(row, number, std::regex("^Occurred on Line  ([0-9]+) "));
    const auto digits = numbered ? static_cast<std::size_t>(number[1].length()) : 1;
    return line.substr(0, ScreenModel::columns - 1 - (digits - 1));
  }
  // No answer: no error screen is expected.
  void print(int lines, std::optional<Key> answer, const std::function<void()>& mend) {
    CommandPrinter sink({path("spool.sh"), path("jobs"), path("go")}, timeout);
    MendedPrinter printer(sink, mend);
    Context ctx = rig.with({.printer = &printer});
    if (answer) rig.console.press(*answer);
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
  EXPECT_EQ(run.location(),
            run.shown("Occurred on Line  N printing through " + run.path("spool.sh")));
  EXPECT_EQ(run.jobs(), testing::numberedLines(lines));
}

TEST(PrinterTimeout, ACommandThatDoesNotEndIsATimeOutAndResumeWaitsAgain) {
  TimeoutRun run;
  run.script("/bin/cat >> \"$1\"\n" + waitForGo);
  run.print(3, Key::character('R'), [&] { run.go(); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::printerTimeout});
  EXPECT_EQ(run.rig.console.row(3), timeoutReport);
  EXPECT_EQ(run.location(), run.shown("Occurred on Line  N waiting for " + run.path("spool.sh")));
  EXPECT_EQ(run.jobs(), testing::numberedLines(3));
}

// A spooler that never goes a time-out without taking bytes, but has far
// more than a time-out's worth in its pipe when its input is closed: the
// wait for its end starts only when it has read them all.
TEST(PrinterTimeout, CountsFromTheLastByteASlowCommandTook) {
  TimeoutRun run;
  run.timeout = 1s;
  run.script(
      "while :; do\n"
      "  dd bs=4096 count=1 status=none > \"$1.part\"\n"
      "  [ -s \"$1.part\" ] || exit 0\n"
      "  cat \"$1.part\" >> \"$1\"\n"
      "  sleep 0.15\n"
      "done\n");
  constexpr int lines = 1700;  // about 120 KB, a pipe's 64 KiB read in 2.4 s
  const auto start = std::chrono::steady_clock::now();
  run.print(lines, std::nullopt, [] {});
  EXPECT_GT(std::chrono::steady_clock::now() - start, 3s) << "the reader was not slow";
  EXPECT_EQ(run.faults, std::vector<int>{});
  EXPECT_FALSE(run.leftTheRun);
  EXPECT_EQ(run.jobs(), testing::numberedLines(lines));
}

// A named pipe whose reader takes 64 bytes every 10 ms frees a page of its
// pipe only every 0.6 s, longer than the time-out, yet takes bytes all the
// time.
TEST(PrinterTimeout, ANamedPipeThatTakesBytesSlowlyIsNoTimeOut) {
  Rig rig;
  const auto fifo = rig.folder.path() / "printer.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);  // one page
  std::string received;
  std::atomic<bool> written{false};
  std::thread slowReader([&] {
    std::array<char, 64> bytes{};
    for (;;) {
      const ssize_t got = ::read(reader, bytes.data(), bytes.size());
      if (got > 0) received.append(bytes.data(), static_cast<std::size_t>(got));
      if (got == 0 && written) return;
      std::this_thread::sleep_for(10ms);
    }
  });
  const std::string run(16 * 1024, 'x');
  int error = 0;
  {
    FilePrinter sink(fifo.string(), shortTimeout);
    error = testing::errorOf([&] {
      sink.write(run);
      sink.endRun();
    });
  }
  written = true;
  slowReader.join();
  ::close(reader);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(received, run);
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

// The console of the program, noting what row 24 shows whenever the
// program looks for a key without waiting.
class Row24Console : public MemoryConsole {
 public:
  std::optional<Key> pollKey() override {
    seen.push_back(row(24));
    return MemoryConsole::pollKey();
  }
  std::vector<std::string> seen;
};

// A wait for the printer that lasts more than a second says so on row 24,
// and ESC there gives the run up as at the error screen: the command is
// ended and the program returns to the main menu, long before the time-out.
TEST(OutputWait, ShowsOnRow24AfterASecondAndEscapeGivesTheRunUp) {
  struct Case {
    const char* name;
    const char* script;
    int lines;
  };
  const Case cases[] = {
      {"taking bytes", "echo $$ > \"$1.pid\"\nexec sleep 30\n", 3000},
      {"finishing its job", "echo $$ > \"$1.pid\"\n/bin/cat > \"$1\"\nexec sleep 30\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    Row24Console console;
    const auto script = rig.folder.path() / "spool.sh";
    testing::writeScript(script, c.script);
    const std::string jobs = (rig.folder.path() / "jobs").string();
    CommandPrinter sink({script.string(), jobs}, 30s);
    Context ctx = rig.with({.console = &console, .printer = &sink});
    console.writeAt(23, 9, "Press [ESC] to return to Main Menu, any other key to continue...");
    console.press(Key::escape);
    const auto start = std::chrono::steady_clock::now();
    bool leftTheRun = false;
    try {
      PrinterChannel channel(ctx);
      testing::printNumberedLines(channel, c.lines);
      channel.finish();
    } catch (const ReturnToMainMenu&) {
      leftTheRun = true;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(leftTheRun);
    EXPECT_GT(took, 1s);
    EXPECT_LT(took, 5s);
    ASSERT_FALSE(console.seen.empty());
    EXPECT_EQ(console.seen.front(), "Waiting for the printer (" +
                                        script.string().substr(script.string().size() - 19) +
                                        ") ...   Press [ESC] to stop printing");
    EXPECT_EQ(console.row(24), "") << "the line stays after the run";
    EXPECT_EQ(console.row(23),
              "        Press [ESC] to return to Main Menu, any other key to continue...");
    EXPECT_EQ(console.row(1), "") << "no error screen";
    int pid = 0;
    std::ifstream(jobs + ".pid") >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(testing::processExists(pid));
  }
}

}  // namespace
}  // namespace quillon
