/*
 * Fills in output path templates in one pass from left to right, and compares endings with only
 * the ASCII letters folded. Text that is put in is not scanned again, so a "%f" inside an order's
 * name stays as it is.
 */
#include "platform/system/path_template.h"

#include <algorithm>

namespace quillon {

namespace {

char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size test comes first, or the comparison would start before the beginning of a short text.
  return text.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) { return lowerCase(a) == lowerCase(b); });
}

std::string orderName(std::string_view orderFileName) {
  constexpr std::string_view extension = ".ORD";
  if (endsWithIgnoringCase(orderFileName, extension)) {
    orderFileName.remove_suffix(extension.size());
  }
  return std::string(orderFileName);
}

std::string expandPathTemplate(std::string_view pathTemplate, std::string_view orderFileName,
                               std::string_view kind) {
  std::string path;
  path.reserve(pathTemplate.size() + orderFileName.size());
  for (std::size_t at = 0; at < pathTemplate.size(); ++at) {
    // A "%" at the very end sees '\0' here and is copied as it stands.
    const char next = at + 1 < pathTemplate.size() ? pathTemplate[at + 1] : '\0';
    if (pathTemplate[at] == '%' && next == 'f') {
      path += orderName(orderFileName);
      ++at;
    } else if (pathTemplate[at] == '%' && next == 'k' && !kind.empty()) {
      path += kind;
      ++at;
    } else if (pathTemplate[at] == '%' && next == '%') {
      path += '%';
      // Steps over the second "%", so that "%%f" gives "%f" and not a "%" followed by the order's
      // name.
      ++at;
    } else {
      path += pathTemplate[at];
    }
  }
  return path;
}

}  // namespace quillon
