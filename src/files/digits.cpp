#include "files/digits.h"

#include <algorithm>

namespace quillon {

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), isDigit);
}

int digitsValue(std::string_view digits, int limit) {
  int value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), limit);
  return value;
}

int leadingNumber(std::string_view text, int limit) {
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  const auto digitsEnd =
      std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), isDigit);
  return digitsValue(std::string_view(text.begin() + static_cast<std::ptrdiff_t>(start), digitsEnd),
                     limit);
}

}  // namespace quillon
