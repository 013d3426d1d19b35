#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillon {

class OutputChannel;

// The value of one field of a line template: a text for a text field, a
// number for a "#" field.
class FieldValue {
 public:
  FieldValue(std::string_view text) : text_(text) {}
  FieldValue(const std::string& text) : text_(text) {}
  FieldValue(const char* text) : text_(text) {}
  FieldValue(long long number) : number_(static_cast<double>(number)), isNumber_(true) {}
  FieldValue(int number) : FieldValue(static_cast<long long>(number)) {}

  bool isNumber() const { return isNumber_; }
  std::string_view text() const { return text_; }
  double number() const { return number_; }

 private:
  std::string_view text_;
  double number_ = 0;
  bool isNumber_ = false;
};

// Fills a template with one value a field, in field order, writing each
// filled piece to the channel; the line is not ended.
void writeFields(OutputChannel& channel, std::string_view pattern,
                 std::initializer_list<FieldValue> values);

// The same, and ends the line.
void printFields(OutputChannel& channel, std::string_view pattern,
                 std::initializer_list<FieldValue> values);

}  // namespace quillon
