#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/commands/last_line.h"
#include "platform/commands/output_wait.h"
#include "platform/system/unique_fd.h"

namespace quillon {

// A command started without a shell, in a process group of its own, with a
// descriptor as its standard input, its standard output discarded and its
// standard error kept for its last line. It is always reaped: if it still
// runs when it goes away it is ended first (SIGTERM to its group, SIGKILL
// after a short grace), so no command outlives the program's interest in
// it, whichever way the program leaves.
class ChildProcess {
 public:
  // `program` is the file to run; `words` the command's words, the first
  // being its name. Throws Failure 68 when it cannot be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& words, int input);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the command to exit, at most for the time-out, which counts
  // again from each look at which `tookBytes` says the command has taken
  // more of its input: whether it exited with status 0, nothing if it still
  // runs. A stop signal ends the wait through ConsoleClosed, and the
  // watcher of the terms may end it.
  std::optional<bool> waitForExit(const WaitTerms& terms,
                                  const std::function<bool()>& tookBytes = {});
  // Ends the command now, if it still runs, and reaps it.
  void end();

  // Reads what the command has written to its standard error, without
  // waiting: the waits do it between their looks, so the command never
  // blocks on a full pipe while the program waits for it.
  void readErrorOutput();
  // The last line the command wrote to its standard error (see LastLine),
  // everything it has written read first; empty when it wrote none.
  std::string lastErrorLine();
  // Its last lines (see LastLine), oldest first.
  std::vector<std::string> lastErrorLines();

 private:
  // Reaps the command if it has exited; whether it has.
  bool reapIfExited();

  pid_t pid_ = -1;
  // Readable once the command has exited (Linux pidfd), so a wait for it is
  // one poll beside the stop-signal descriptor, with no SIGCHLD handler to
  // interrupt every other call of the program. Without it (an old kernel)
  // the wait looks again every slice.
  UniqueFd exited_;
  // The program's end of the command's standard error, non-blocking.
  UniqueFd errorOutput_;
  LastLine lastErrorLine_;
  int status_ = 0;
  bool reaped_ = false;
};

// Ends every command that still runs at once (SIGKILL to its group), as the
// program does when it crashes: the operator never learns how a run ended
// that way, so it is not left to go on. Safe in a signal handler.
void killRunningCommands();

}  // namespace quillon
