#pragma once

#include <string>
#include <string_view>

namespace quillon {

// A line of a listing or a printed form: fixed text in which marker
// characters stand for fields, filled one field at a time.
//
//   "\   \"  a text field as wide as the markers and the blanks between them
//   "!"     a text field of one character
//   "&"     a text field as long as its text
//   "###"   a number field, right-aligned; a number too wide gets a "%" in front
//   "_"     the next character is printed as it stands
//
// A "\" without blanks up to a closing "\" fails with errors::badTemplate;
// a number for a text field, or the reverse, fails with errors::typeMismatch.
class LineTemplate {
 public:
  LineTemplate() = default;
  explicit LineTemplate(std::string_view text) { setTemplate(text); }

  // Makes the text the current template and starts at its first character.
  void setTemplate(std::string_view text);
  // The literal text up to the next field, the field filled with the text,
  // and the literal text after it up to the following field.
  std::string formatText(std::string_view value);
  // The same for a number field; the value is rounded to a whole number.
  std::string formatNumber(double value);

 private:
  enum class FieldKind { text, number };
  struct Marker {
    FieldKind kind;
    std::size_t width;  // 0 for "&": as long as the text
    std::size_t end;    // the position after the field's markers
  };

  // Copies literal characters from the cursor to the next marker.
  void copyLiteral(std::string& out);
  Marker markerAtCursor() const;
  void finishField(const Marker& field, std::string& out);

  std::string text_;
  std::size_t cursor_ = 0;
};

}  // namespace quillon
