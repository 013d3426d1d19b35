#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/console.h"

namespace quillon {

// A fixed text of a screen and where it stands; screens keep their texts as
// tables of these.
struct ScreenText {
  int row;
  int column;
  std::string_view text;
};

// The row of 80 "=" that divides an entry screen from its help and message
// area (row 21), and the order screen's heading from its fields.
inline const std::string dividerRow(ScreenModel::columns, '=');

// An empty bracketed field: "[", `width` blanks, "]".
std::string bracketed(int width);

// Writes 80 blanks over a row.
void clearRow(Console& console, int row);

// Writes each text at its row and column.
void writeTexts(Console& console, std::span<const ScreenText> texts);
// Writes the lines one a row, from `firstRow` down, each from `column`.
void writeRows(Console& console, int firstRow, int column, std::span<const std::string_view> lines);

}  // namespace quillon
