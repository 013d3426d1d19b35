#include "command_line/column_names.h"

#include <algorithm>

namespace quillon {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool sameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string_view nameOf(Field field) {
  return columnNames[static_cast<std::size_t>(field)].name;
}

std::optional<Field> fieldNamed(std::string_view heading) {
  heading = trimmed(heading);
  for (const auto& column : columnNames) {
    if (sameLetters(heading, column.name) || sameLetters(heading, column.label))
      return column.field;
  }
  return std::nullopt;
}

bool isPlaceColumn(std::string_view heading) {
  heading = trimmed(heading);
  return sameLetters(heading, fileColumn) || sameLetters(heading, recordColumn);
}

std::string fieldValue(std::string_view recordText, Field which) {
  std::string value = field(recordText, which);
  // A field whose rule takes exactly its width of any characters ("W12AB "
  // typed with its blank) keeps its columns whole, so that an import of
  // the export takes it back.
  const bool wholeWidth = which == Field::requisitioner || which == Field::supplementaryAddress;
  if (!wholeWidth || isBlank(value)) value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

}  // namespace quillon
