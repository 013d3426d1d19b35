#include "print/sheet_lines.h"

#include <cstdio>

#include "ui/output_channel.h"

namespace quillon {

void blankLines(PrinterChannel& printer, int count) {
  for (int i = 0; i < count; ++i) printer.endLine();
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace quillon
