#include "platform/terminal/terminal_rescue.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "platform/commands/child_process.h"

namespace quillon {

namespace {

constexpr std::array<int, 5> crashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The handler's notes, written only while it is disarmed.
volatile std::sig_atomic_t armed = 0;
int terminalFd = -1;
termios shellModes{};
std::array<char, 512> ending{};
std::size_t endingLength = 0;
std::array<struct sigaction, crashSignals.size()> earlier{};
// The stack the handler runs on, so that a stack overflowed by the program
// still gets its terminal back.
alignas(16) std::array<char, 64 * 1024> handlerStack{};

void giveTheTerminalBack() {
  const char* at = ending.data();
  std::size_t left = endingLength;
  while (left > 0) {
    const ssize_t done = ::write(terminalFd, at, left);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    at += done;
    left -= static_cast<std::size_t>(done);
  }
  ::tcsetattr(terminalFd, TCSANOW, &shellModes);
}

void onCrash(int signal, siginfo_t* info, void*) {
  // Before the program's descriptors close and its commands see their input
  // end.
  killRunningCommands();
  if (armed != 0) {
    armed = 0;
    giveTheTerminalBack();
  }
  for (std::size_t i = 0; i < crashSignals.size(); ++i) {
    if (crashSignals[i] == signal) ::sigaction(signal, &earlier[i], nullptr);
  }
  // A fault of the program's own comes back when the faulting instruction
  // runs again, now to the earlier handler with its own details; a signal
  // that was sent (kill, abort) is sent again.
  if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

// Unless the thread has one already (the address sanitizer sets up its own,
// which its reports need).
void provideHandlerStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t own{};
  own.ss_sp = handlerStack.data();
  own.ss_size = handlerStack.size();
  ::sigaltstack(&own, nullptr);
}

void keepEnding(std::string_view bytes) {
  endingLength = std::min(bytes.size(), ending.size());
  std::copy_n(bytes.begin(), endingLength, ending.begin());
}

}  // namespace

void armTerminalRescue(int terminal, const termios& modes, std::string_view endingBytes) {
  armed = 0;
  terminalFd = terminal;
  shellModes = modes;
  keepEnding(endingBytes);
  struct sigaction action {};
  action.sa_sigaction = onCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  provideHandlerStack();
  for (std::size_t i = 0; i < crashSignals.size(); ++i) {
    struct sigaction before {};
    ::sigaction(crashSignals[i], &action, &before);
    if ((before.sa_flags & SA_SIGINFO) == 0 || before.sa_sigaction != onCrash) earlier[i] = before;
  }
  armed = 1;
}

void renewTerminalRescue(std::string_view endingBytes) {
  if (armed == 0) return;
  armed = 0;
  keepEnding(endingBytes);
  armed = 1;
}

void disarmTerminalRescue() {
  armed = 0;
}

}  // namespace quillon
