#include "ui/wait_line.h"

#include "core/return_to_main_menu.h"
#include "ui/console.h"

namespace quillon {

// A long name is cut to its end, the part that tells devices and commands
// apart.
std::string WaitLine::lineFor(std::string_view whom) const {
  const std::size_t room = ScreenModel::columns - text_.before.size() - text_.after.size();
  if (whom.size() > room) whom.remove_prefix(whom.size() - room);
  std::string line = std::string(text_.before) + std::string(whom) + std::string(text_.after);
  line.resize(ScreenModel::columns, ' ');
  return line;
}

void WaitLine::waiting(std::string_view whom, std::chrono::milliseconds waited) {
  if (shown_.empty() && waited <= shownAfter) return;
  const std::string line = lineFor(whom);
  // Up for the first time, or drawn over since (the error screen of a
  // time-out, whose Resume waits again), or for another name: what it
  // covers is what stood there before the line.
  const std::string standing = console_.screen().rowText(row);
  if (standing != line) {
    if (standing != shown_) covered_ = standing;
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

void WaitLine::waitOver() {
  if (shown_.empty()) return;
  // A screen drawn over the line keeps what it drew.
  if (console_.screen().rowText(row) == shown_) writeRow(covered_);
  shown_.clear();
  covered_.clear();
}

void WaitLine::writeRow(const std::string& text) {
  const int cursorRow = console_.screen().cursorRow();
  const int cursorColumn = console_.screen().cursorColumn();
  console_.writeAt(row, 1, text);
  console_.moveTo(cursorRow, cursorColumn);
}

}  // namespace quillon
