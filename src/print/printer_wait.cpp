#include "print/printer_wait.h"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "core/failure.h"
#include "core/stop_signal.h"
#include "ui/console.h"

namespace quillon {

void ignoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

void throwIfStopSignalled() {
  const int signal = pendingStopSignal();
  if (signal != 0) throw ConsoleClosed("ended by signal " + std::to_string(signal), signal);
}

Readiness waitForDescriptor(int fd, short events, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    throwIfStopSignalled();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return Readiness::timedOut;
    // The wake descriptor turns a signal that came just before the poll into
    // an immediate return instead of a wait for the whole time-out.
    pollfd watched[2] = {{fd, events, 0}, {stopSignalWakeFd(), POLLIN, 0}};
    const int ready = ::poll(watched, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR)
      throw Failure(errors::deviceIoError, "waiting for the printer", "");
    if (ready > 0 && watched[0].revents != 0) {
      throwIfStopSignalled();
      return Readiness::ready;
    }
  }
}

}  // namespace quillon
