#pragma once

#include <string>

namespace quillon {

class PrinterChannel;

// Ends `count` lines on the printer: the empty lines between the parts of a
// sheet.
void blankLines(PrinterChannel& printer, int count);

// A number of 0 to 99 as two digits with a leading zero ("05").
std::string twoDigits(int value);

}  // namespace quillon
