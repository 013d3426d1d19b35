#include "platform/system/signal_handlers.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace quillon {

namespace {

constexpr std::array<int, 4> stopSignals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t noted = 0;
// The program's note, in a module loaded by it; none in the program.
int (*followed)() = nullptr;
volatile std::sig_atomic_t resized = 0;
// The pipe a handler writes one byte to, made once and kept for the
// process's life. A signal that comes just before a wait starts is not
// missed: its byte is already in the pipe.
int wakeRead = -1;
int wakeWrite = -1;
// The handlers found at installation, called after the note.
std::array<struct sigaction, stopSignals.size()> earlier{};
struct sigaction resizeBefore {};
bool resizeTaken = false;

void wakeWaits() {
  const int savedErrno = errno;
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(wakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

void onStopSignal(int signal) {
  noteStopSignal(signal);
  for (std::size_t i = 0; i < stopSignals.size(); ++i) {
    if (stopSignals[i] != signal) continue;
    const struct sigaction& before = earlier[i];
    if (before.sa_flags & SA_SIGINFO) continue;  // nothing in the program installs one
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) before.sa_handler(signal);
  }
}

void onResize(int) {
  resized = 1;
  wakeWaits();
}

void makeWakePipe() {
  if (wakeRead >= 0) return;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
}

}  // namespace

void noteStopSignal(int signal) {
  if (noted == 0) noted = signal;
  wakeWaits();
}

void installStopSignalHandlers() {
  if (wakeRead >= 0) return;
  makeWakePipe();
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
  return followed != nullptr ? followed() : noted;
}

// A program linked with the module's code has one note only.
void followStopSignalsOf(int (*pending)()) {
  if (pending != &pendingStopSignal) followed = pending;
}

int signalWakeFd() {
  return wakeRead;
}

// curses sets its own SIGWINCH handler only where none is set, and then
// notes a resize only while it reads keys, which the console does not let
// it do: the console takes the signal for itself while it lives.
void takeResizeSignal() {
  makeWakePipe();
  resized = 0;
  struct sigaction action {};
  action.sa_handler = onResize;
  sigemptyset(&action.sa_mask);
  resizeTaken = ::sigaction(SIGWINCH, &action, &resizeBefore) == 0;
}

void giveBackResizeSignal() {
  if (resizeTaken) ::sigaction(SIGWINCH, &resizeBefore, nullptr);
  resizeTaken = false;
}

bool takeResizeNote() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

void quietSignalWake() {
  if (wakeRead < 0) return;
  std::array<char, 64> bytes{};
  while (::read(wakeRead, bytes.data(), bytes.size()) > 0) {
  }
  // A stop signal, noted before or while the pipe was emptied, keeps it
  // readable for every wait after this one.
  if (noted != 0) wakeWaits();
}

}  // namespace quillon
