#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/wait_watcher.h"

namespace quillon {

// How long the printer may take the bytes or end its job without a sign of
// life before the wait counts as a printer time-out (error 24).
inline constexpr std::chrono::milliseconds defaultOutputTimeout = std::chrono::seconds(60);

// What a wait for the printer (or a command) needs to know.
struct WaitTerms {
  // The command's name or the file's path, as the operator knows it.
  std::string whom;
  // How long the other side may stay without a sign of life.
  std::chrono::milliseconds timeout = defaultOutputTimeout;
  // Told how long the hand-over has waited; none, nobody.
  WaitWatcher* watcher = nullptr;
  // When the hand-over this wait is part of began.
  std::chrono::steady_clock::time_point handOverSince = std::chrono::steady_clock::now();
  // Done between the looks of the wait (reading a command's error output).
  std::function<void()> meanwhile;
};

// One wait for the printer or a command (the mail command among them). Its time-out counts from its
// start and starts again whenever the other side shows a sign of life (`tookBytes`). It looks in
// slices of a tenth of a second: each looks at the stop signals, does what the terms say to do
// meanwhile and tells the watcher how long the hand-over has waited. A stop signal ends the wait
// through ConsoleClosed, so no output wait outlasts Ctrl-C, Ctrl-\, SIGTERM or SIGHUP; the watcher
// ends it with its own exception.
class OutputWait {
 public:
  using Clock = std::chrono::steady_clock;

  explicit OutputWait(const WaitTerms& terms);

  // Waits one slice at most until one of the descriptors is ready for its
  // poll events (or has hung up or failed, which the next call on it
  // reports); a descriptor of -1 is passed over. Whether one is ready.
  bool look(std::initializer_list<pollfd> watched);
  // The other side took bytes: the time-out counts from now.
  void tookBytes() { deadline_ = Clock::now() + terms_.timeout; }
  bool timedOut() const { return Clock::now() >= deadline_; }

 private:
  const WaitTerms& terms_;
  Clock::time_point deadline_;
};

enum class Readiness { ready, timedOut };

// Waits until the descriptor takes bytes again, or the time-out has passed
// since the reader last took any: a pipe or named pipe that is being read
// is a printer taking its bytes, however slowly.
Readiness waitToWrite(int fd, const WaitTerms& terms);

// A reader that goes away (a command that ends early, a named pipe's
// reader) must not end the program: a write then fails with EPIPE and is an
// I/O error.
void ignoreBrokenPipes();

// Throws ConsoleClosed when a stop signal is noted; for a call that returned
// EINTR, and before anything more is handed to a printer.
void throwIfStopSignalled();

}  // namespace quillon
