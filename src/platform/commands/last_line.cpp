/*
 * Cuts a byte stream, arriving in pieces of any size, into report rows: feed carries an unfinished
 * line over to its next call, and the readers count it in without ending it.
 */
#include "platform/commands/last_line.h"

namespace quillon {

namespace {

std::string withoutTrailingBlanks(std::string text) {
  // For a text of blanks alone, npos + 1 wraps to 0 and everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void LastLine::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      std::string line = withoutTrailingBlanks(std::move(current_));
      if (!line.empty()) {
        if (finished_.size() == lineCount) finished_.pop_front();
        finished_.push_back(std::move(line));
      }
      current_.clear();
      continue;
    }
    if (current_.size() >= width) continue;
    const auto byte = static_cast<unsigned char>(c);
    current_ += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
}

std::string LastLine::text() const {
  const std::vector<std::string> all = lines();
  return all.empty() ? std::string() : all.back();
}

std::vector<std::string> LastLine::lines() const {
  std::vector<std::string> all(finished_.begin(), finished_.end());
  std::string begun = withoutTrailingBlanks(current_);
  if (!begun.empty()) all.push_back(std::move(begun));
  // Eight finished lines and the begun one make nine, so dropping one is enough.
  if (all.size() > lineCount) all.erase(all.begin());
  return all;
}

}  // namespace quillon
