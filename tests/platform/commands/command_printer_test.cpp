// A printer command has printed a run only when it has read all of it and
// exited with status 0: one that exits (with any status) before the end of
// its input, or closes it early, has failed, and Resume hands the whole run
// to a fresh command. The command is started only once the run is whole.
#include "platform/commands/command_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "core/failure.h"
#include "support/failure_of.h"
#include "support/printer_runs.h"
#include "support/rig.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using testing::failureOf;
using testing::Rig;

// A run of `size` bytes in lines of 70 characters and CR LF.
std::string runOf(std::size_t size) {
  std::string run;
  while (run.size() < size) run += std::string(70, 'A' + run.size() % 26) + "\r\n";
  run.resize(size);
  return run;
}

// Hands the run to the printer in the blocks the printer channel writes.
void print(Printer& printer, const std::string& run) {
  for (std::size_t at = 0; at < run.size(); at += 64 * 1024) {
    printer.write(std::string_view(run).substr(at, 64 * 1024));
  }
  printer.endRun();
}

// Small runs fit the first pipe buffer, the large ones do not, and the
// largest is more than one output block too.
const std::size_t runSizes[] = {2'200, 200'000};

TEST(CommandPrinter, ACommandThatDoesNotReadTheWholeRunHasNotPrintedIt) {
  struct Case {
    const char* name;
    std::string script;
  };
  const Case cases[] = {
      {"exits at once with 0", "exit 0\n"},
      {"exits at once with 1", "exit 1\n"},
      {"reads 100 bytes", "head -c 100 > \"$1\"\n"},
      {"closes its input and ends well later", "exec 0<&-\nsleep 0.2\n"},
      {"reads all but the last byte", "head -c \"$2\" > \"$1\"\n"},
  };
  for (const std::size_t size : runSizes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(size) + " bytes");
      Rig rig;
      const auto script = rig.folder.path() / "spool.sh";
      testing::writeScript(script, c.script);
      CommandPrinter printer(
          {script.string(), (rig.folder.path() / "job").string(), std::to_string(size - 1)}, 5s);
      const Failure failure = failureOf([&] { print(printer, runOf(size)); });
      EXPECT_EQ(failure.number(), errors::deviceIoError);
      EXPECT_EQ(failure.step(), "printing through " + script.string());
    }
  }
}

// What the command said is the reason shown; a command that said nothing
// gets the count of the bytes it read.
TEST(CommandPrinter, TheReasonIsTheCommandsComplaintOrHowMuchItRead) {
  Rig rig;
  const auto script = rig.folder.path() / "spool.sh";
  testing::writeScript(script, "head -c 100 > /dev/null\n");
  CommandPrinter silent({script.string()}, 5s);
  EXPECT_EQ(failureOf([&] { print(silent, runOf(2'200)); }).reason(), "read 100 of 2200 bytes");
  testing::writeScript(script, "head -c 100 > /dev/null\necho 'spool.sh: queue closed' >&2\n");
  CommandPrinter complaining({script.string()}, 5s);
  EXPECT_EQ(failureOf([&] { print(complaining, runOf(2'200)); }).reason(), "queue closed");
}

// The command comes only once the run is whole: nothing runs while the run
// is written, the command gets exactly the run, and Resume after a failure
// hands all of it to a fresh command.
TEST(CommandPrinter, TheCommandStartsOnTheWholeRunAndResumeStartsAFreshOne) {
  for (const std::size_t size : runSizes) {
    SCOPED_TRACE(size);
    Rig rig;
    const auto script = rig.folder.path() / "spool.sh";
    const auto job = rig.folder.path() / "job";
    // The first command reads a little and fails; the next keeps it all.
    testing::writeScript(script,
                         "echo started >> \"$1.starts\"\n"
                         "if [ ! -e \"$1.failed\" ]; then : > \"$1.failed\"; head -c 10 >/dev/null;"
                         " exit 0; fi\n"
                         "cat > \"$1\"\n");
    CommandPrinter printer({script.string(), job.string()}, 5s);
    const std::string run = runOf(size);
    printer.write(std::string_view(run).substr(0, size / 2));
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(rig.folder.exists("job.starts")) << "started before the run was whole";
    printer.write(std::string_view(run).substr(size / 2));
    EXPECT_EQ(failureOf([&] { printer.endRun(); }).number(), errors::deviceIoError);
    EXPECT_EQ(failureOf([&] { printer.endRun(); }).number(), 0);
    EXPECT_EQ(rig.folder.read("job"), run);
    EXPECT_EQ(rig.folder.read("job.starts"), "started\nstarted\n");
  }
}

// A command still running when the program waits at a prompt (the error
// screen after a time-out) may write more to its standard error than a pipe
// holds: it goes on all the same, and the wait after Resume finds it done.
TEST(CommandPrinter, ACommandIsNotHeldUpByItsErrorOutputWhileTheProgramWaits) {
  Rig rig;
  const auto script = rig.folder.path() / "spool.sh";
  const auto job = rig.folder.path() / "job";
  testing::writeScript(script,
                       "sleep 0.5\n"
                       "head -c 300000 /dev/zero | tr '\\0' x >&2\n"
                       ": > \"$1.said\"\n"
                       "cat > \"$1\"\n");
  CommandPrinter printer({script.string(), job.string()}, 300ms);
  const std::string run = runOf(2'200);
  printer.write(run);
  EXPECT_EQ(failureOf([&] { printer.endRun(); }).number(), errors::printerTimeout);
  // The operator looks at the error screen; the program reads nothing.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!rig.folder.exists("job.said") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(rig.folder.exists("job.said")) << "the command was held up by its error output";
  EXPECT_EQ(failureOf([&] { printer.endRun(); }).number(), 0);
  EXPECT_EQ(rig.folder.read("job"), run);
}

}  // namespace
}  // namespace quillon
