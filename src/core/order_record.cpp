#include "core/order_record.h"

#include <algorithm>

namespace quillon {

std::string recordText(const OrderRecord& record) {
  std::string text(recordLength, ' ');
  for (const auto& column : recordColumns) {
    const std::string& value = record.*column.member;
    const auto width = static_cast<std::size_t>(column.width);
    text.replace(column.firstColumn - 1, std::min(value.size(), width), value, 0, width);
  }
  return text;
}

std::string field(std::string_view recordText, Field which) {
  const RecordColumn& column = columnOf(which);
  std::string columns(static_cast<std::size_t>(column.width), ' ');
  const auto start = static_cast<std::size_t>(column.firstColumn - 1);
  if (start < recordText.size()) {
    const auto available = std::min(columns.size(), recordText.size() - start);
    columns.replace(0, available, recordText.substr(start, available));
  }
  return columns;
}

OrderRecord recordFromText(std::string_view text) {
  OrderRecord record;
  for (const auto& column : recordColumns) record.*column.member = field(text, column.field);
  return record;
}

long long quantityOf(std::string_view recordText) {
  // The value as a number is read from text: blanks in front are passed
  // over, a sign may lead, and the first other character ends it.
  const std::string columns = field(recordText, Field::quantity);
  std::size_t at = std::min(columns.find_first_not_of(' '), columns.size());
  const bool negative = at < columns.size() && columns[at] == '-';
  if (at < columns.size() && (columns[at] == '-' || columns[at] == '+')) ++at;
  long long value = 0;
  for (; at < columns.size() && columns[at] >= '0' && columns[at] <= '9'; ++at) {
    value = value * 10 + (columns[at] - '0');
  }
  return negative ? -value : value;
}

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace quillon
