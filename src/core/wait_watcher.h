#pragma once

#include <chrono>
#include <string_view>

namespace quillon {

// Told while the program waits for something outside it: a printer or a
// spooler command taking bytes, a command finishing its job. The waits know
// nothing of screens; a watcher above them shows the operator that the
// program waits and lets the operator give the wait up.
class WaitWatcher {
 public:
  virtual ~WaitWatcher() = default;
  // The program has waited `waited` for `whom` (a command's name, a file's
  // or device's path) in one hand-over; called again every tenth of a second
  // or so while the wait lasts. Throws to end the wait when the operator
  // gives it up; the exception leaves through the wait.
  virtual void waiting(std::string_view whom, std::chrono::milliseconds waited) = 0;
  // The program has turned to something else (the operator, the end of the
  // run): whatever the watcher showed of the waits goes.
  virtual void waitOver() = 0;
};

}  // namespace quillon
