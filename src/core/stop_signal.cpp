#include "core/stop_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace quillon {

namespace {

constexpr std::array<int, 4> stopSignals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t noted = 0;
// The pipe a noted signal writes one byte to. Nothing empties it, so every
// wait after the signal wakes at once.
int wakeRead = -1;
int wakeWrite = -1;
// The handlers found at installation, called after the note.
std::array<struct sigaction, stopSignals.size()> earlier{};

void onStopSignal(int signal) {
  noteStopSignal(signal);
  for (std::size_t i = 0; i < stopSignals.size(); ++i) {
    if (stopSignals[i] != signal) continue;
    const struct sigaction& before = earlier[i];
    if (before.sa_flags & SA_SIGINFO) continue;  // nothing in the program installs one
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) before.sa_handler(signal);
  }
}

}  // namespace

void noteStopSignal(int signal) {
  const int savedErrno = errno;
  if (noted == 0) noted = signal;
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(wakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

void installStopSignalHandlers() {
  if (wakeRead >= 0) return;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR
  for (std::size_t i = 0; i < stopSignals.size(); ++i) {
    struct sigaction before {};
    ::sigaction(stopSignals[i], &action, &before);
    if (before.sa_handler != onStopSignal) earlier[i] = before;
  }
}

int pendingStopSignal() {
  return noted;
}

int stopSignalWakeFd() {
  return wakeRead;
}

}  // namespace quillon
