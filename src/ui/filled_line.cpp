#include "ui/filled_line.h"

#include "ui/line_template.h"
#include "ui/output_channel.h"

namespace quillon {

void writeFields(OutputChannel& channel, std::string_view pattern,
                 std::initializer_list<FieldValue> values) {
  LineTemplate line(pattern);
  for (const FieldValue& value : values) {
    channel.write(value.isNumber() ? line.formatNumber(value.number())
                                   : line.formatText(value.text()));
  }
}

void printFields(OutputChannel& channel, std::string_view pattern,
                 std::initializer_list<FieldValue> values) {
  writeFields(channel, pattern, values);
  channel.endLine();
}

}  // namespace quillon
