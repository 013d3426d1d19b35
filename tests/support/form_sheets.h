#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "support/temp_folder.h"
#include "ui/memory_console.h"

namespace quillon::testing {

// One of the printed forms, as option 5 prints it.
struct PrintedForm {
  const char* name;
  int outputFormat;
  RunKind kind;
  int itemsPerSheet;
};
extern const PrintedForm autodinForm;
extern const PrintedForm sf344Form;
extern const PrintedForm salesAgentForm;

// How an AUTODIN message is printed; the other forms ignore it.
struct MessageOptions {
  bool milstrip = false;     // every item as its two-line MILSTRIP text
  bool skipTopLine = false;  // no classification line on top
};

// Writes the requisition definition of the form's format, all three header
// files and an order file of `items` items, every field of them as wide as
// it can be and filled with broad letters ("W", "M"), so that the sheets
// show the widest values a form's boxes must hold.
void writeWidestOrder(const TempFolder& folder, const PrintedForm& form, int items,
                      MessageOptions options = {});

// Prints the order file of the folder in its format through option 5, for
// a printer that takes every sheet without the checklist or a page prompt:
// the console gets the keys of the file prompt and, for an AUTODIN message,
// of the date-time screen, then `then` (a key for the notice of a document
// written).
void printWithoutPrompts(Context& ctx, MemoryConsole& console, const PrintedForm& form,
                         std::initializer_list<MemoryConsole::Keystroke> then = {});

// A character of a printed sheet, its line and column counted from 1.
struct PrintedCharacter {
  int line;
  int column;
  char character;
};
// A printed sheet: its lines and the characters other than blanks on them.
struct PrintedSheet {
  int lines = 0;
  std::vector<PrintedCharacter> characters;
};
std::vector<PrintedSheet> printedSheets(std::string_view printed);

}  // namespace quillon::testing
