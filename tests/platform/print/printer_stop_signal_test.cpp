// Ctrl-C, SIGTERM and SIGHUP end every printer wait. Each case runs in a
// child process of its own (a death test), since a stop signal stays noted
// for the rest of the process.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/print/printer_setting.h"
#include "platform/system/signal_handlers.h"
#include "support/printer_runs.h"
#include "support/rig.h"
#include "ui/output_channel.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// Long enough that only the signal can end the wait in time.
constexpr auto longTimeout = 60s;

struct SignalCase {
  const char* name;
  int signal;
};

const SignalCase signalCases[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// Prints through the channel until the signal ends the wait, then exits with
// 128 + the signal when the wait ended through ConsoleClosed with it and no
// command is left running or unreaped. The rig is made before the child,
// which ends without destructors, so that its folder is removed.
[[noreturn]] void printUntilSignalled(testing::Rig& rig, Printer& sink, int lines) {
  Context ctx = rig.with({.printer = &sink});
  try {
    PrinterChannel channel(ctx);
    testing::printNumberedLines(channel, lines);
    channel.finish();
  } catch (const ConsoleClosed& closed) {
    const bool noChildLeft = ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
    std::_Exit(noChildLeft && closed.signal() == pendingStopSignal() ? 128 + closed.signal() : 3);
  }
  std::_Exit(4);
}

// A command that sends the signal to the program, then neither reads nor
// ends.
CommandPrinter signallingCommand(const testing::Rig& rig, int signal) {
  const auto script = rig.folder.path() / "spool.sh";
  testing::writeScript(script, "kill -" + std::to_string(signal) + " $PPID\nexec sleep 30\n");
  return CommandPrinter({script.string()}, longTimeout);
}

// Each signal, sent by the command while the program prints `lines` lines
// through it, ends the program with 128 + the signal.
void expectEverySignalEndsAPrintThroughTheCommand(int lines) {
  for (const SignalCase& c : signalCases) {
    SCOPED_TRACE(c.name);
    testing::Rig rig;
    EXPECT_EXIT(
        {
          installStopSignalHandlers();
          CommandPrinter sink = signallingCommand(rig, c.signal);
          printUntilSignalled(rig, sink, lines);
        },
        ::testing::ExitedWithCode(128 + c.signal), "");
  }
}

// More lines than the pipe holds: the wait is for the command to take them.
TEST(PrinterStopSignalDeathTest, EndsTheWaitForACommandThatTakesNoBytes) {
  expectEverySignalEndsAPrintThroughTheCommand(3000);
}

// A few lines the pipe holds: the wait is for the command to end.
TEST(PrinterStopSignalDeathTest, EndsTheWaitForACommandToExit) {
  expectEverySignalEndsAPrintThroughTheCommand(3);
}

TEST(PrinterStopSignalDeathTest, EndsTheWaitForANamedPipeThatTakesNoBytes) {
  for (const SignalCase& c : signalCases) {
    SCOPED_TRACE(c.name);
    testing::Rig rig;
    EXPECT_EXIT(
        {
          installStopSignalHandlers();
          const auto fifo = rig.folder.path() / "printer.fifo";
          ::mkfifo(fifo.c_str(), 0600);
          // A reader that never reads.
          const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
          std::thread([signal = c.signal] {
            std::this_thread::sleep_for(200ms);
            ::kill(::getpid(), signal);
          }).detach();
          FilePrinter sink(fifo.string(), longTimeout);
          printUntilSignalled(rig, sink, 3000);
          ::close(reader);
        },
        ::testing::ExitedWithCode(128 + c.signal), "");
  }
}

}  // namespace
}  // namespace quillon
