#pragma once

#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace quillon {

// One line of a file of card images: the card's columns (the double quotes
// of an order file's line taken off), and the line of the file it stands on.
struct CardLine {
  int line = 0;
  std::string_view text;
};

// Reads card images a line at a time, a block of the file at a time: lines
// end with LF or CR LF; a line that holds nothing but blanks is passed over,
// and an end-of-file mark (Ctrl-Z) of old editors ends the cards. A line in
// double quotes, as an order file has it, is the text between them. A read
// that fails throws a Failure naming `name`.
void readCardLines(std::istream& in, const std::string& name,
                   const std::function<void(const CardLine& card)>& onCard);

}  // namespace quillon
