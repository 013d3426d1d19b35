#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/wait_watcher.h"

namespace quillon {

class Console;

// What row 24 says of one kind of wait: the text before the name of what is
// waited for (a command, a device) and the text after it.
struct WaitLineText {
  std::string_view before;
  std::string_view after;
};

inline constexpr WaitLineText printerWaitText{"Waiting for the printer (",
                                              ") ...   Press [ESC] to stop printing"};
inline constexpr WaitLineText mailWaitText{"Waiting for the mail system (",
                                           ") ...   Press [ESC] to stop sending"};

// Row 24 while the program waits for the printer or the mail system. Once a
// hand-over has waited more than a second the row says so, e.g.
// "Waiting for the printer (lp) ...   Press [ESC] to stop printing", and
// ESC then gives the print run or the message up: the return to the main
// menu, which the printer channel (or the mail on its way) answers by
// ending it. Other keys are not for this wait and are passed over. The row
// stays through the later hand-overs of the same stretch, and shows again
// what it showed before when the program turns to the operator or the run
// ends (`waitOver`); nothing else on the screen moves, the cursor neither.
class WaitLine : public WaitWatcher {
 public:
  static constexpr int row = 24;
  static constexpr std::chrono::milliseconds shownAfter{1000};

  explicit WaitLine(Console& console, WaitLineText text = printerWaitText)
      : console_(console), text_(text) {}

  void waiting(std::string_view whom, std::chrono::milliseconds waited) override;
  void waitOver() override;

 private:
  // The line for what is waited for, a full row.
  std::string lineFor(std::string_view whom) const;
  // Puts the row back, or the line up, keeping the cursor where it was.
  void writeRow(const std::string& text);

  Console& console_;
  WaitLineText text_;
  std::string shown_;    // the row as the line wrote it; empty while none is up
  std::string covered_;  // the row as it was before
};

}  // namespace quillon
