#pragma once

#include <string>

namespace quillon {

struct PrintRun;

// A form printed 132 columns wide, a fixed number of records a sheet, under
// a heading taken from the order's first record (the SF 344 and the sales
// agent purchase order).
class WideForm {
 public:
  virtual ~WideForm() = default;
  // Takes the heading values from the order's first record.
  virtual void capture(const std::string& recordText) = 0;
  // Prints one sheet from the run's page buffer, up to its form feed.
  virtual void printSheet() = 0;
  // The operator has gone on from the sheet, so it is not printed again.
  virtual void sheetDone(int /*sheet*/) {}
};

// Prints the `records` records counted of the run's order file,
// `itemsPerSheet` a sheet: sets the printer to 132 columns, and for each
// sheet fills the page buffer, prints the sheet and prints it again for as
// long as the operator asks for a redo. Closes the order file after the
// last sheet.
void printWideSheets(PrintRun& run, int records, int itemsPerSheet, WideForm& form);

}  // namespace quillon
