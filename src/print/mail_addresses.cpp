#include "print/mail_addresses.h"

#include <algorithm>

namespace quillon {

namespace {

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

bool isOutsideAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isAddress(std::string_view address) {
  return address.find('@') != std::string_view::npos &&
         std::none_of(address.begin(), address.end(),
                      [](char c) { return isControl(c) || isOutsideAscii(c); });
}

}  // namespace

std::optional<std::string> badMailAddress(std::string_view setting) {
  std::string_view rest = setting;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view address = trimmed(rest.substr(0, comma));
    if (!isAddress(address)) {
      // An empty address between commas shows best as the whole setting.
      return std::string(address.empty() ? setting : address);
    }
    if (comma == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(comma + 1);
  }
}

std::string visibleText(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (isControl(c)) {
      shown += '^';
      shown += c == '\x7F' ? '?' : static_cast<char>(c + '@');
    } else {
      shown += isOutsideAscii(c) ? '?' : c;
    }
  }
  return shown;
}

}  // namespace quillon
