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

int digitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

int leadingNumber(std::string_view text, int limit) {
  std::size_t at = std::min(text.find_first_not_of(' '), text.size());
  int value = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), limit);
  }
  return value;
}

}  // namespace quillon
