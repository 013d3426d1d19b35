#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The last lines of a stream of text (a command's error output), as rows of
// a report can show them: each at most `width` characters, control bytes as
// blanks, trailing blanks dropped. A line of nothing but blanks is passed
// over; a last line without its line end counts once it holds something.
// It keeps no more than `lineCount` lines and the one begun, however much
// text comes.
class LastLine {
 public:
  static constexpr std::size_t width = 80;
  static constexpr std::size_t lineCount = 8;

  void feed(std::string_view bytes);
  // The last line that held something.
  std::string text() const;
  // The last lines that held something, at most `lineCount`, oldest first:
  // a command's cause often stands on the line before its summary.
  std::vector<std::string> lines() const;

 private:
  std::deque<std::string> finished_;  // the last whole lines that held something
  std::string current_;               // the line that has begun, up to `width` characters
};

}  // namespace quillon
