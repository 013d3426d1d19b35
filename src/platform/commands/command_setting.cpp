/*
 * Parses two settings: a command line into its words, and a time-out in seconds into whole
 * milliseconds, where text it cannot accept gives the default instead of an error.
 */
#include "platform/commands/command_setting.h"

#include <algorithm>
#include <string>

#include "platform/commands/output_wait.h"

namespace quillon {

std::vector<std::string> commandWords(std::string_view command) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < command.size()) {
    const std::size_t start = command.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(command.find_first_of(" \t", start), command.size());
    words.emplace_back(command.substr(start, end - start));
    at = end;
  }
  return words;
}

// Read by hand rather than with strtod, whose decimal point is the locale's.
std::chrono::milliseconds outputTimeoutFor(const char* setting) {
  if (setting == nullptr) return defaultOutputTimeout;
  const std::string_view text(setting);
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view whole = text.substr(0, point);
  // Without a point, min keeps the start at the text's end, so the fraction is empty rather than
  // substr throwing.
  const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Up to a week: more than any printer needs, and well inside the range.
  if (whole.empty() || whole.size() > 6 || !digits(whole) || !digits(fraction)) {
    return defaultOutputTimeout;
  }
  long long milliseconds = std::stoll(std::string(whole)) * 1000;
  long long scale = 100;
  // "0.5" adds 5 * 100 = 500; digits past the third are dropped as scale reaches 0, so "0.0004"
  // comes to 0 and takes the default.
  for (std::size_t i = 0; i < fraction.size() && scale > 0; ++i, scale /= 10) {
    milliseconds += (fraction[i] - '0') * scale;
  }
  if (milliseconds <= 0 || milliseconds > 7LL * 24 * 3600 * 1000) return defaultOutputTimeout;
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace quillon
