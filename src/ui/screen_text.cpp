#include "ui/screen_text.h"

namespace quillon {

std::string bracketed(int width) {
  std::string text(static_cast<std::size_t>(width) + 2, ' ');
  text.front() = '[';
  text.back() = ']';
  return text;
}

void clearRow(Console& console, int row) {
  console.writeAt(row, 1, std::string(ScreenModel::columns, ' '));
}

void writeTexts(Console& console, std::span<const ScreenText> texts) {
  for (const auto& text : texts) console.writeAt(text.row, text.column, text.text);
}

void writeRows(Console& console, int firstRow, int column,
               std::span<const std::string_view> lines) {
  int row = firstRow;
  for (const auto line : lines) console.writeAt(row++, column, line);
}

}  // namespace quillon
