#include "ui/printer_wait_line.h"

#include "core/return_to_main_menu.h"
#include "ui/console.h"

namespace quillon {

namespace {

constexpr std::string_view before = "Waiting for the printer (";
constexpr std::string_view after = ") ...   Press [ESC] to stop printing";

// The line for the printer, a full row; a long name is cut to its end, the
// part that tells devices and commands apart.
std::string waitingLine(std::string_view whom) {
  const std::size_t room = ScreenModel::columns - before.size() - after.size();
  if (whom.size() > room) whom.remove_prefix(whom.size() - room);
  std::string line = std::string(before) + std::string(whom) + std::string(after);
  line.resize(ScreenModel::columns, ' ');
  return line;
}

}  // namespace

void PrinterWaitLine::waiting(std::string_view whom, std::chrono::milliseconds waited) {
  if (shown_.empty() && waited <= shownAfter) return;
  const std::string line = waitingLine(whom);
  // Up for the first time, or drawn over since (the error screen of a
  // time-out, whose Resume waits again).
  if (console_.screen().rowText(row) != line) {
    covered_ = console_.screen().rowText(row);
    writeRow(line);
  }
  shown_ = line;
  while (const auto key = console_.pollKey()) {
    if (*key == Key::escape) {
      waitOver();
      returnToMainMenu();
    }
  }
}

void PrinterWaitLine::waitOver() {
  if (shown_.empty()) return;
  // A screen drawn over the line keeps what it drew.
  if (console_.screen().rowText(row) == shown_) writeRow(covered_);
  shown_.clear();
  covered_.clear();
}

void PrinterWaitLine::writeRow(const std::string& text) {
  const int cursorRow = console_.screen().cursorRow();
  const int cursorColumn = console_.screen().cursorColumn();
  console_.writeAt(row, 1, text);
  console_.moveTo(cursorRow, cursorColumn);
}

}  // namespace quillon
