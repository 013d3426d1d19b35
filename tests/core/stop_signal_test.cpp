// Each case runs in a child process of its own (a death test): a stop signal
// stays noted until it is taken.
#include "core/stop_signal.h"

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
  pollfd wake{stopSignalWakeFd(), POLLIN, 0};
  return ::poll(&wake, 1, 0) == 1;
}

TEST(StopSignalDeathTest, NotesTheSignalWakesAWaitAndCallsTheHandlerFoundAtInstallation) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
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

TEST(StopSignalDeathTest, TakingTheSignalQuietensItUntilTheNext) {
  EXPECT_EXIT(
      {
        installStopSignalHandlers();
        std::raise(SIGINT);
        const bool taken = takeStopSignal() == SIGINT;
        const bool quiet = pendingStopSignal() == 0 && !wakeDescriptorReadable();
        std::raise(SIGHUP);
        const bool next = pendingStopSignal() == SIGHUP && wakeDescriptorReadable();
        std::_Exit(taken && quiet && next && takeStopSignal() == SIGHUP ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillon
