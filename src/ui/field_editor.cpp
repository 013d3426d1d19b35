#include "ui/field_editor.h"

#include "core/return_to_main_menu.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr int doubleQuote = 34;

// Everything from the blank to "Z" but the double quote: the blank, the
// digits, the capitals, "@" and the signs between them.
bool isAccepted(int code) {
  return code >= 32 && code <= 90 && code != doubleQuote;
}

}  // namespace

FieldResult editField(Console& console, const FieldInput& input) {
  FieldResult result;
  std::string& text = result.fieldText;
  const auto width = static_cast<std::size_t>(input.fieldWidth);
  console.moveTo(input.fieldRow, input.fieldCol);
  for (;;) {
    Key key = console.waitKey();
    if (key == Key::escape) returnToMainMenu();
    if (key == Key::f1) {
      result.fieldForward = false;
      return result;
    }
    if (key == Key::right) {
      // The copy-character key takes the character the old value shows under
      // the cursor.
      const int column = input.fieldCol + static_cast<int>(text.size());
      key = Key::character(static_cast<unsigned char>(console.charAt(input.fieldRow, column)));
    }
    if (key == Key::enter) {
      if (input.keepAllowed && text.empty()) {
        result.fieldEntered = false;
        return result;
      }
      if (static_cast<int>(text.size()) < input.fieldMinLen) {
        console.beep();
        continue;
      }
      console.write(std::string(width - text.size(), ' '));
      return result;
    }
    int code = key.isExtended() ? 0 : key.code;
    if (code >= 'a' && code <= 'z') code -= 32;
    if ((code == Key::backspace.code || key == Key::left) && !text.empty()) {
      text.pop_back();
      console.writeAt(input.fieldRow, input.fieldCol, std::string(width, ' '));
      console.writeAt(input.fieldRow, input.fieldCol, text);
      continue;
    }
    if (key == Key::left || !isAccepted(code)) {
      console.beep();
      continue;
    }
    text.push_back(static_cast<char>(code));
    console.write(text.substr(text.size() - 1));
    if (text.size() == width) return result;
  }
}

void clearMessageArea(Console& console) {
  clearRow(console, 22);
  clearRow(console, 23);
  console.writeAt(24, 1, std::string(78, ' '));
}

void showHelpLines(Console& console, std::span<const std::string_view> lines) {
  clearMessageArea(console);
  writeRows(console, 22, 1, lines);
}

void pauseOrEscape(Console& console) {
  console.writeAt(23, 9, "Press [ESC] to return to Main Menu, any other key to continue...");
  console.endLine();
  waitKeyOrEscape(console);
}

void waitKeyOrEscape(Console& console) {
  if (console.waitKey() == Key::escape) returnToMainMenu();
}

}  // namespace quillon
