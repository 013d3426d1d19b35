#include "print/date_time_screen.h"

#include <algorithm>
#include <array>

#include "print/date_time_group.h"
#include "print/sheet_lines.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::array<ScreenText, 6> fixedTexts{{
    {1, 1,
     "You may change the values of the Date/Time block or the Orig/Msg Ident block    below, if "
     "desired.  The value in the Date/Time block is the value from your"},
    {3, 1,
     "computer's clock, with the hour offset corrected to Zulu (Greenwich Mean Time)  based on "
     "your time zone.  The value in the Orig/Msg Ident block comes from the"},
    {5, 1, "defaults you already specified.  No changes are recorded to disk."},
    {8, 1, "If no changes are desired, press [Return] through these fields."},
    {19, 14, "Press [RETURN] to Copy Field, [-->] to Copy Character"},
    {20, 19, "Press [F1] to Back Window, [ESC] when Done"},
}};

constexpr FieldInput groupField{10, 34, 7, 7, true};
constexpr FieldInput identField{12, 34, 12, 0, true};

void drawScreen(Console& console, const std::string& dateTimeGroup,
                const std::string& origMsgIdent) {
  console.clearScreen();
  writeTexts(console, fixedTexts);
  console.writeAt(21, 1, dividerRow);
  console.writeAt(10, 17, "DATE/TIME BLOCK [" + dateTimeGroup + "]");
  console.writeAt(12, 17, "ORIG/MSG IDENT  [" + origMsgIdent);
  console.writeAt(12, 46, "]");
}

constexpr int zoneNoteRow = 24;

// A field's help, and the note on the time zone below it.
void clearMessageAreaForNote(Console& console, const std::string& note) {
  clearMessageArea(console);
  if (!note.empty()) console.writeAt(zoneNoteRow, 1, note);
}

// "+05", "-05", "+00"; "+05:30" where the minutes are not whole hours.
std::string signedHours(int minutes) {
  const int whole = minutes < 0 ? -minutes : minutes;
  // Appended piece by piece: GCC 12 at -O3 warns of a one-character
  // literal joined to a string (its bug 105329).
  std::string text(1, minutes < 0 ? '-' : '+');
  text += twoDigits(whole / 60);
  if (whole % 60 != 0) {
    text += ':';
    text += twoDigits(whole % 60);
  }
  return text;
}

// The group field; F1 counts as RETURN here, as there is no field before it.
void editGroup(Console& console, std::string& dateTimeGroup, const std::string& note) {
  clearMessageAreaForNote(console, note);
  console.writeAt(22, 1, "This field must end in Z, format: DDHHMMZ");
  for (;;) {
    const FieldResult typed = editField(console, groupField);
    if (typed.fieldText.empty()) {
      // A refused entry may still stand in the field; the group kept is shown.
      console.writeAt(groupField.fieldRow, groupField.fieldCol, dateTimeGroup);
      return;
    }
    if (isDateTimeGroup(typed.fieldText)) {
      dateTimeGroup = typed.fieldText;
      return;
    }
    console.beep();
  }
}

// The identifier field; returns false when the operator goes back with F1.
bool editIdent(Console& console, std::string& origMsgIdent, const std::string& note) {
  clearMessageAreaForNote(console, note);
  console.writeAt(22, 1, "Optional Entry, Variable Length");
  console.writeAt(23, 1, "Message Identifier: Used to identify message to originator (free text)");
  const FieldResult typed = editField(console, identField);
  if (!typed.fieldForward) {
    // What was typed is dropped; the field shows the value kept again.
    console.writeAt(identField.fieldRow, identField.fieldCol,
                    std::string(static_cast<std::size_t>(identField.fieldWidth), ' '));
    console.writeAt(identField.fieldRow, identField.fieldCol, origMsgIdent);
    return false;
  }
  if (typed.fieldEntered) origMsgIdent = typed.fieldText;
  return true;
}

}  // namespace

bool isDateTimeGroup(const std::string& text) {
  return text.size() == 7 && text.back() == 'Z' &&
         std::all_of(text.begin(), text.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
}

void editDateTimeScreen(Console& console, std::string& dateTimeGroup, std::string& origMsgIdent,
                        const std::string& zoneNote) {
  drawScreen(console, dateTimeGroup, origMsgIdent);
  do {
    editGroup(console, dateTimeGroup, zoneNote);
  } while (!editIdent(console, origMsgIdent, zoneNote));
}

std::string zoneNote(const DateTime& now, std::string_view hoursFromGmt) {
  const int headerMinutes = signedNumberOf(hoursFromGmt) * 60;
  if (headerMinutes == now.utcOffsetMinutes) return {};
  return "Note: this computer is at UTC" + signedHours(now.utcOffsetMinutes) +
         ", the header says HRS FROM GMT " + signedHours(headerMinutes);
}

}  // namespace quillon
