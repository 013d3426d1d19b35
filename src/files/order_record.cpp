#include "files/order_record.h"

#include <algorithm>

namespace quillon {

std::string recordText(const OrderRecord& record) {
  std::string text(recordLength, ' ');
  for (const auto& column : recordColumns) {
    const std::string& value = record.*column.field;
    const auto width = static_cast<std::size_t>(column.width);
    text.replace(column.firstColumn - 1, std::min(value.size(), width), value, 0, width);
  }
  return text;
}

std::string recordColumnsText(std::string_view text, int first, int width) {
  std::string columns(static_cast<std::size_t>(width), ' ');
  const auto start = static_cast<std::size_t>(first - 1);
  if (start < text.size()) {
    const auto available = std::min(columns.size(), text.size() - start);
    columns.replace(0, available, text.substr(start, available));
  }
  return columns;
}

OrderRecord recordFromText(std::string_view text) {
  OrderRecord record;
  for (const auto& column : recordColumns) {
    record.*column.field = recordColumnsText(text, column.firstColumn, column.width);
  }
  return record;
}

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace quillon
