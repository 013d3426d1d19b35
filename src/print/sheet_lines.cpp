#include "print/sheet_lines.h"

#include <cstdio>

#include "ui/line_template.h"
#include "ui/output_channel.h"

namespace quillon {

void blankLines(PrinterChannel& printer, int count) {
  for (int i = 0; i < count; ++i) printer.endLine();
}

void printFields(PrinterChannel& printer, std::string_view pattern,
                 std::initializer_list<std::string_view> values) {
  LineTemplate filled(pattern);
  for (const auto value : values) printer.write(filled.formatText(value));
  printer.endLine();
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace quillon
