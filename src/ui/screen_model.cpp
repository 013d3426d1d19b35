#include "ui/screen_model.h"

#include <algorithm>
#include <string>

namespace quillon {

void ScreenModel::clear() {
  for (auto& row : cells_) row.fill(' ');
  row_ = 1;
  column_ = 1;
}

void ScreenModel::moveTo(int row, int column) {
  row_ = std::clamp(row, 1, rows);
  column_ = std::clamp(column, 1, columns);
}

void ScreenModel::write(std::string_view text) {
  const auto length = static_cast<int>(text.size());
  if (column_ > 1 && column_ + length - 1 > columns) nextRow();
  for (const char c : text) put(c);
}

void ScreenModel::endLine() {
  nextRow();
}

void ScreenModel::tabTo(int column) {
  column_ = std::clamp(column, 1, columns);
}

void ScreenModel::writeNumber(long long number) {
  const std::string digits = std::to_string(number < 0 ? -number : number);
  write((number < 0 ? "-" : " ") + digits + " ");
}

char ScreenModel::charAt(int row, int column) const {
  if (row < 1 || row > rows || column < 1 || column > columns) return ' ';
  return cells_[row - 1][column - 1];
}

std::string ScreenModel::rowText(int row) const {
  if (row < 1 || row > rows) return std::string(columns, ' ');
  const auto& cells = cells_[row - 1];
  return std::string(cells.begin(), cells.end());
}

void ScreenModel::put(char c) {
  cells_[row_ - 1][column_ - 1] = c;
  if (++column_ > columns) nextRow();
}

// Moving below the last row scrolls the screen up one row, as the text
// screen does.
void ScreenModel::nextRow() {
  column_ = 1;
  if (row_ < rows) {
    ++row_;
    return;
  }
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  cells_.back().fill(' ');
}

}  // namespace quillon
