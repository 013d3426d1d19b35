#include "files/settings_items.h"

#include "core/failure.h"
#include "files/readable_byte.h"

namespace quillon {

namespace {

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::string quotedItem(std::string_view value) {
  std::string item;
  item.reserve(value.size() + 2);
  item += '"';
  // The field editor never lets a double quote or a line end into a value.
  for (const char c : value) item += c == '"' || isLineEnd(c) ? ' ' : c;
  item += '"';
  return item;
}

std::string SettingsItems::readItem() {
  // Blanks and line ends before an item are passed over, as are empty lines.
  while (position_ < bytes_.size() && (bytes_[position_] == ' ' || isLineEnd(bytes_[position_]))) {
    ++position_;
  }
  if (position_ >= bytes_.size()) throw Failure(errors::inputPastEnd, "settings file ends early");

  std::string item;
  const auto keep = [&](char c) {
    if (item.size() < maxItemLength) item += readableByte(c);
  };
  if (bytes_[position_] == '"') {
    ++position_;
    // A value never holds a line end, so a missing closing quote ends the
    // item at its line end instead of swallowing the lines after it.
    while (position_ < bytes_.size() && bytes_[position_] != '"' && !isLineEnd(bytes_[position_])) {
      keep(bytes_[position_++]);
    }
    skipToSeparator();
    return item;
  }
  while (position_ < bytes_.size() && bytes_[position_] != ',' && !isLineEnd(bytes_[position_])) {
    keep(bytes_[position_++]);
  }
  skipToSeparator();
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

void SettingsItems::skipToSeparator() {
  while (position_ < bytes_.size() && bytes_[position_] != ',' && !isLineEnd(bytes_[position_])) {
    ++position_;
  }
  if (position_ >= bytes_.size()) return;
  if (bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n') {
    ++position_;
  }
  ++position_;
}

std::string SettingsItems::readText() {
  return readItem();
}

int SettingsItems::readNumber() {
  const std::string item = readItem();
  std::size_t at = item.find_first_not_of(' ');
  if (at == std::string::npos) throw Failure(errors::badFileData, "empty number");
  bool negative = false;
  if (item[at] == '-' || item[at] == '+') negative = item[at++] == '-';
  constexpr int maxDigits = 9;  // any such number fits an int
  int digits = 0;
  int value = 0;
  for (; at < item.size() && item[at] >= '0' && item[at] <= '9'; ++at) {
    if (++digits > maxDigits) throw Failure(errors::badFileData, "number too long");
    value = value * 10 + (item[at] - '0');
  }
  if (digits == 0 || item.find_first_not_of(' ', at) != std::string::npos) {
    throw Failure(errors::badFileData, "not a number: " + item);
  }
  return negative ? -value : value;
}

}  // namespace quillon
