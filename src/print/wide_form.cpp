#include "print/wide_form.h"

#include "print/page_end.h"
#include "print/print_run.h"

namespace quillon {

namespace {

constexpr int wideLine = 132;

}  // namespace

void printWideSheets(PrintRun& run, int records, int itemsPerSheet, WideForm& form) {
  const int totalSheets = (records + itemsPerSheet - 1) / itemsPerSheet;
  // The width stays for the rest of the program run.
  run.printer.setWidth(wideLine);
  run.captureFirstRecord = [&](const std::string& record) { form.capture(record); };
  for (int sheet = 1; sheet <= totalSheets; ++sheet) {
    fillPageBuffer(run, sheet);
    do {
      form.printSheet();
    } while (endPage(run, sheet, totalSheets) == PageChoice::redo);
    form.sheetDone(sheet);
  }
  run.captureFirstRecord = nullptr;
  run.closeOrderFile();
}

}  // namespace quillon
