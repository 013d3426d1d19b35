#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

// The last line of a stream of text (a command's error output), as one row
// of a report can show it: at most `width` characters, control bytes as
// blanks, trailing blanks dropped. A line of nothing but blanks is passed
// over; a last line without its line end counts once it holds something.
// It keeps no more than two lines, however much text comes.
class LastLine {
 public:
  static constexpr std::size_t width = 80;

  void feed(std::string_view bytes);
  std::string text() const;

 private:
  std::string finished_;  // the last whole line that held something
  std::string current_;   // the line that has begun, up to `width` characters
};

}  // namespace quillon
