#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillon {

class PrinterChannel;

// Ends `count` lines on the printer: the empty lines between the parts of a
// sheet.
void blankLines(PrinterChannel& printer, int count);

// Fills a template of text fields with one value each, in field order, and
// ends the line.
void printFields(PrinterChannel& printer, std::string_view pattern,
                 std::initializer_list<std::string_view> values);

// A number of 0 to 99 as two digits with a leading zero ("05").
std::string twoDigits(int value);

}  // namespace quillon
