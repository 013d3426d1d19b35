#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/console.h"

namespace quillon {

// Where and how one bracketed field is edited.
struct FieldInput {
  int fieldRow = 1;
  int fieldCol = 1;          // the column right after the opening bracket
  int fieldWidth = 1;        // the most characters the field takes
  int fieldMinLen = 0;       // the fewest characters RETURN accepts
  bool keepAllowed = false;  // RETURN on an empty entry keeps the value shown
};

struct FieldResult {
  std::string fieldText;     // capitals; never a double quote or a control character
  bool fieldEntered = true;  // false: RETURN on an empty entry kept the value shown
  bool fieldForward = true;  // false: F1, back to the previous field
};

// Lets the operator type one field over the value shown. ESC returns to the
// main menu.
FieldResult editField(Console& console, const FieldInput& input);

// The entry the editor hands back for a text typed into a field of `width`
// characters and RETURN, in capitals; nothing when it would refuse one of
// the characters or could not end the entry so (longer than the field, a
// RETURN before the minimum length). An empty text is the empty entry.
std::optional<std::string> typedEntry(std::string_view text, int width, int minLen);

// Blanks rows 22 and 23 and columns 1 to 78 of row 24, the help and message
// area of the entry screens.
void clearMessageArea(Console& console);
// Clears the message area and shows a field's help lines from row 22 down.
void showHelpLines(Console& console, std::span<const std::string_view> lines);
// The "Press [ESC] to return to Main Menu" prompt on row 23, then a key.
void pauseOrEscape(Console& console);
// Waits for a key; ESC returns to the main menu.
void waitKeyOrEscape(Console& console);

}  // namespace quillon
