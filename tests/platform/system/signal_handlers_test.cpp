// Each case runs in a child process of its own (a death test): a stop signal
// stays noted for the rest of the process.
#include "platform/system/signal_handlers.h"

#include <poll.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace quillon {
namespace {

volatile std::sig_atomic_t seenByTheEarlierHandler = 0;

void earlierHandler(int signal) {
  seenByTheEarlierHandler = signal;
}

bool installedWithoutRestart(int signal) {
  struct sigaction now {};
  ::sigaction(signal, nullptr, &now);
  return (now.sa_flags & SA_RESTART) == 0 && now.sa_handler != earlierHandler;
}

bool wakeDescriptorReadable() {
  pollfd wake{signalWakeFd(), POLLIN, 0};
  return ::poll(&wake, 1, 0) == 1;
}

TEST(StopSignalDeathTest, NotesTheSignalWakesAWaitAndCallsTheHandlerFoundAtInstallation) {
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          struct sigaction earlier {};
          earlier.sa_handler = earlierHandler;
          ::sigaction(signal, &earlier, nullptr);
          installStopSignalHandlers();
          installStopSignalHandlers();  // a second time changes nothing
          const bool quietBefore = pendingStopSignal() == 0 && !wakeDescriptorReadable();
          std::raise(signal);
          const bool noted = pendingStopSignal() == signal && wakeDescriptorReadable();
          std::_Exit(quietBefore && noted && seenByTheEarlierHandler == signal &&
                             installedWithoutRestart(signal)
                         ? 0
                         : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST(StopSignalDeathTest, TheFirstSignalStaysNoted) {
  EXPECT_EXIT(
      {
        installStopSignalHandlers();
        std::raise(SIGTERM);
        std::raise(SIGHUP);
        std::_Exit(pendingStopSignal() == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Every wait after the signal, and every clean-up, sees the same note and
// wakes at once: nothing that looks at it takes it away.
TEST(StopSignalDeathTest, EveryLookFindsTheNoteAndTheWake) {
  EXPECT_EXIT(
      {
        installStopSignalHandlers();
        std::raise(SIGINT);
        bool seen = true;
        for (int look = 0; look < 3; ++look) {
          seen = seen && pendingStopSignal() == SIGINT && wakeDescriptorReadable();
        }
        std::_Exit(seen ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A change of the window's size wakes the waits through the same descriptor
// as a stop signal; the first wait to wake quiets it, and the note waits for
// the console.
TEST(StopSignalDeathTest, AResizeWakesOnceAndStaysNotedForTheConsole) {
  EXPECT_EXIT(
      {
        installStopSignalHandlers();
        takeResizeSignal();
        std::raise(SIGWINCH);
        const bool woken = wakeDescriptorReadable();
        quietSignalWake();
        const bool quiet = !wakeDescriptorReadable();
        const bool noted = takeResizeNote();
        const bool takenOnce = !takeResizeNote();
        giveBackResizeSignal();
        std::_Exit(woken && quiet && noted && takenOnce && pendingStopSignal() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Once a stop signal has come, quieting the wake descriptor leaves it
// readable: every wait after it wakes at once.
TEST(StopSignalDeathTest, AStopSignalsWakeCannotBeQuieted) {
  EXPECT_EXIT(
      {
        installStopSignalHandlers();
        std::raise(SIGTERM);
        quietSignalWake();
        std::_Exit(wakeDescriptorReadable() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillon
