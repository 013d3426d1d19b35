#include "setup/header_screens.h"

#include <algorithm>
#include <span>
#include <string>

#include "files/header_files.h"
#include "setup/header_checks.h"
#include "setup/header_screen_tables.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

using Fields = std::span<std::string>;

std::string& valueAt(Fields fields, int line) {
  return fields[static_cast<std::size_t>(line - 1)];
}

bool passes(HeaderCheck check, const std::string& entry, Fields fields) {
  switch (check) {
    case HeaderCheck::none:
      return true;
    case HeaderCheck::book:
      return isBook(entry);
    case HeaderCheck::precedence:
      return isPrecedence(entry);
    case HeaderCheck::informationPrecedence:
      return isInformationPrecedence(entry, valueAt(fields, AutodinHeader::act));
    case HeaderCheck::yesNo:
      return isYesNo(entry);
    case HeaderCheck::hourOffset:
      return isHourOffset(entry);
    case HeaderCheck::zoneOffset:
      return isZoneOffset(entry);
    case HeaderCheck::requiredDate:
      return isRequiredDate(entry);
  }
  return false;
}

void drawLayout(Console& console, const HeaderScreen& screen) {
  console.clearScreen();
  for (const auto& text : screen.layout) console.writeAt(text.row, text.column, text.text);
  console.writeAt(21, 1, dividerRow);
}

// A stored text over the blanks of its bracket. A hand-edited line longer
// than the field is shown cut to the field so that it cannot run over the
// layout; the value itself is kept whole.
void showStoredValues(Console& console, const HeaderScreen& screen, Fields fields) {
  for (const auto& field : screen.fields) {
    const std::string& value = valueAt(fields, field.line);
    console.writeAt(field.row, field.column,
                    value.substr(0, static_cast<std::size_t>(field.width)));
  }
}

void showHelpGroup(Console& console, const HeaderScreen& screen, char name) {
  const auto group = std::find_if(screen.helpGroups.begin(), screen.helpGroups.end(),
                                  [&](const HelpGroup& g) { return g.name == name; });
  if (group == screen.helpGroups.end()) {
    clearMessageArea(console);
    return;
  }
  showHelpLines(console, group->lines);
}

// A field's value after its entry, filled with blanks across the field, so
// that the screen shows what is stored: F1 with nothing typed stores an
// empty text, and a kept value is shown again over a refused entry.
void showEnteredValue(Console& console, const HeaderField& field, const std::string& value) {
  std::string shown = value.substr(0, static_cast<std::size_t>(field.width));
  shown.resize(static_cast<std::size_t>(field.width), ' ');
  console.writeAt(field.row, field.column, shown);
}

// One field until its entry passes the check or the value shown is kept.
// There is no back window here: F1 hands over what was typed, which is
// checked like any entry.
void takeEntry(Console& console, const HeaderField& field, Fields fields, bool keepAllowed) {
  FieldInput input{field.row, field.column, field.width, field.minLength, keepAllowed};
  // RETURN with nothing typed must pass here even when there is nothing to
  // keep; the editor reports it as a keep, and the entry is then empty.
  if (field.orNothingTyped) input.keepAllowed = true;
  for (;;) {
    FieldResult result = editField(console, input);
    if (!result.fieldEntered) {
      if (keepAllowed) return;
      result.fieldText.clear();
      console.writeAt(field.row, field.column,
                      std::string(static_cast<std::size_t>(field.width), ' '));
    }
    if (passes(field.check, result.fieldText, fields)) {
      valueAt(fields, field.line) = result.fieldText;
      return;
    }
    console.beep();
  }
}

void enterField(Console& console, const HeaderField& field, Fields fields, bool keepAllowed) {
  takeEntry(console, field, fields, keepAllowed);
  showEnteredValue(console, field, valueAt(fields, field.line));
}

void editHeader(Context& ctx, const HeaderScreen& screen, const char* fileName, Fields fields) {
  Console& console = ctx.console;
  drawLayout(console, screen);
  if (readHeaderFile(ctx, fileName, fields)) showStoredValues(console, screen, fields);
  const bool keepAllowed = ctx.state.fileFound;
  char openGroup = 0;
  for (const auto& field : screen.fields) {
    if (field.helpGroup != openGroup) {
      showHelpGroup(console, screen, field.helpGroup);
      openGroup = field.helpGroup;
    }
    enterField(console, field, fields, keepAllowed);
  }
  writeHeaderFile(ctx, fileName, fields);
}

}  // namespace

void editAutodinHeader(Context& ctx) {
  editHeader(ctx, autodinHeaderScreen(), AutodinHeader::fileName, ctx.state.autodinHeader.fields);
}

void editSf344Header(Context& ctx) {
  editHeader(ctx, sf344HeaderScreen(), Sf344Header::fileName, ctx.state.sf344Header.fields);
}

void editSalesAgentHeader(Context& ctx) {
  editHeader(ctx, salesAgentHeaderScreen(), SalesAgentHeader::fileName,
             ctx.state.salesAgentHeader.fields);
}

}  // namespace quillon
