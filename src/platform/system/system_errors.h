#pragma once

#include <cerrno>

namespace quillon {

// The program's error number for an operating system error (errno): one
// table for every system-facing part of the program.
int errorNumberFor(int systemError);

// The error number of a fault at a printer or in a spool file: a full disk
// (or a file at the size the system allows it) as the table says, anything
// else `otherwise`, since to the operator the printer failed.
int diskFullOr(int systemError, int otherwise);

// Runs a system call again while a signal interrupts it: for calls whose
// caller has nothing to look at in between (waits that must notice a stop
// signal look at it themselves).
template <class Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace quillon
