#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/wait_watcher.h"

namespace quillon {

class Console;

// Row 24 while the program waits for the printer. Once a hand-over to the
// printer has waited more than a second the row says so, e.g.
// "Waiting for the printer (lp) ...   Press [ESC] to stop printing", and
// ESC then gives the print run up: the return to the main menu, which the
// printer channel answers by ending the run. Other keys are not for this
// wait and are passed over. The row stays through the later hand-overs of
// the same stretch of printing, and shows again what it showed before when
// the program turns to the operator or the run ends (`waitOver`); nothing
// else on the screen moves, the cursor neither.
class PrinterWaitLine : public WaitWatcher {
 public:
  static constexpr int row = 24;
  static constexpr std::chrono::milliseconds shownAfter{1000};

  explicit PrinterWaitLine(Console& console) : console_(console) {}

  void waiting(std::string_view whom, std::chrono::milliseconds waited) override;
  void waitOver() override;

 private:
  // Puts the row back, or the line up, keeping the cursor where it was.
  void writeRow(const std::string& text);

  Console& console_;
  std::string shown_;    // the row as the line wrote it; empty while none is up
  std::string covered_;  // the row as it was before
};

}  // namespace quillon
