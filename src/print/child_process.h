#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "print/unique_fd.h"

namespace quillon {

// A command started without a shell, in a process group of its own, with a
// descriptor as its standard input and its output discarded. It is always
// reaped: if it still runs when it goes away it is ended first (SIGTERM to
// its group, SIGKILL after a short grace), so no command outlives the
// program's interest in it, whichever way the program leaves.
class ChildProcess {
 public:
  // `program` is the file to run; `words` the command's words, the first
  // being its name. Throws Failure 68 when it cannot be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& words, int input);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the command to exit, at most for the time-out: whether it
  // exited with status 0, nothing if it still runs. A stop signal ends the
  // wait through ConsoleClosed.
  std::optional<bool> waitForExit(std::chrono::milliseconds timeout);

 private:
  // Reaps the command if it has exited; whether it has.
  bool reapIfExited();
  void end();

  pid_t pid_ = -1;
  // Readable once the command has exited (Linux pidfd), so a wait for it is
  // one poll beside the stop-signal descriptor, with no SIGCHLD handler to
  // interrupt every other call of the program. Without it (an old kernel)
  // the wait looks every few milliseconds.
  UniqueFd exited_;
  int status_ = 0;
  bool reaped_ = false;
};

}  // namespace quillon
