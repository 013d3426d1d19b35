#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillon {

// The 25 x 80 text screen every console shows: the grid of characters and
// the cursor, with the program's rules for writing and wrapping text.
// Rows and columns are counted from 1.
class ScreenModel {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  ScreenModel() { clear(); }

  // Every cell blank, cursor to row 1, column 1.
  void clear();
  void moveTo(int row, int column);
  void showCursor() { cursorVisible_ = true; }

  // Writes from the cursor on. A text that does not fit in the rest of the
  // row starts on the next row; a text that passes column 80 continues at
  // column 1 of the next row.
  void write(std::string_view text);
  void endLine();
  void tabTo(int column);
  // A blank (a "-" when negative), the digits, then a blank.
  void writeNumber(long long number);

  // The character shown at a position; a blank where nothing was written.
  char charAt(int row, int column) const;
  // The 80 characters of a row.
  std::string rowText(int row) const;

  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  void put(char c);
  void nextRow();

  std::array<std::array<char, columns>, rows> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool cursorVisible_ = false;
};

}  // namespace quillon
