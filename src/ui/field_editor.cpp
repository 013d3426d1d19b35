#include "ui/field_editor.h"

#include <optional>
#include <string>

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

// Small letters are typed as capitals.
int capitalOf(int code) {
  return code >= 'a' && code <= 'z' ? code - 32 : code;
}

// One run of the editor over one field: the keys typed so far and what they
// made of the field on screen.
class FieldEdit {
 public:
  FieldEdit(Console& console, const FieldInput& input)
      : console_(console), input_(input), width_(static_cast<std::size_t>(input.fieldWidth)) {}

  // Takes one key; the result once the field is done with.
  std::optional<FieldResult> take(Key key) {
    if (key == Key::escape) returnToMainMenu();
    if (key == Key::f1) {
      result_.fieldForward = false;
      return result_;
    }
    if (key == Key::right) key = characterUnderCursor();
    if (key == Key::enter) return finishWithReturn();
    const int code = capitalOf(key.isExtended() ? 0 : key.code);
    if ((code == Key::backspace.code || key == Key::left) && !text().empty()) {
      deleteLast();
      return std::nullopt;
    }
    if (key == Key::left || !isAccepted(code)) {
      console_.beep();
      return std::nullopt;
    }
    return append(static_cast<char>(code));
  }

 private:
  std::string& text() { return result_.fieldText; }

  // The copy-character key takes the character the old value shows under
  // the cursor.
  Key characterUnderCursor() const {
    const int column = input_.fieldCol + static_cast<int>(result_.fieldText.size());
    return Key::character(static_cast<unsigned char>(console_.charAt(input_.fieldRow, column)));
  }

  std::optional<FieldResult> finishWithReturn() {
    if (input_.keepAllowed && text().empty()) {
      result_.fieldEntered = false;
      return result_;
    }
    if (static_cast<int>(text().size()) < input_.fieldMinLen) {
      console_.beep();
      return std::nullopt;
    }
    console_.write(std::string(width_ - text().size(), ' '));
    return result_;
  }

  // The whole field is blanked, the old value with it, and what is left of
  // the entry written again.
  void deleteLast() {
    text().pop_back();
    console_.writeAt(input_.fieldRow, input_.fieldCol, std::string(width_, ' '));
    console_.writeAt(input_.fieldRow, input_.fieldCol, text());
  }

  // A full field ends the entry without RETURN.
  std::optional<FieldResult> append(char c) {
    text().push_back(c);
    console_.write(std::string_view(&c, 1));
    if (text().size() == width_) return result_;
    return std::nullopt;
  }

  Console& console_;
  const FieldInput& input_;
  std::size_t width_;
  FieldResult result_;
};

}  // namespace

FieldResult editField(Console& console, const FieldInput& input) {
  FieldEdit edit(console, input);
  console.moveTo(input.fieldRow, input.fieldCol);
  for (;;) {
    if (auto done = edit.take(console.waitKey())) return *done;
  }
}

std::optional<std::string> typedEntry(std::string_view text, int width, int minLen) {
  if (static_cast<int>(text.size()) > width) return std::nullopt;
  if (!text.empty() && static_cast<int>(text.size()) < minLen) return std::nullopt;
  std::string entry;
  entry.reserve(text.size());
  for (const char c : text) {
    const int code = capitalOf(static_cast<unsigned char>(c));
    if (!isAccepted(code)) return std::nullopt;
    entry.push_back(static_cast<char>(code));
  }
  return entry;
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
