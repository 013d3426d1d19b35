#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/attempt.h"
#include "core/context.h"
#include "core/order_record.h"
#include "files/counted_order_file.h"
#include "print/milstrip_item.h"
#include "print/page_buffer.h"
#include "ui/output_channel.h"

namespace quillon {

// Everything one print run keeps between its sheets, from the file prompt to
// the last sheet. A new run starts from nothing, so a run left with ESC leaves
// nothing behind for the next one. Leaving the run, by any path, closes the
// order file and ends the printer run.
struct PrintRun {
  explicit PrintRun(Context& context)
      : ctx(context), printer(context), onPaper(context.printer.printsOnPaper()) {}

  // Opens the order file and counts its records, each given to `visit`; a
  // file that is gone counts none. The page loop then reads the records
  // counted, from the same open file: the sheets and their page numbers
  // agree with the items printed, whatever another copy of the program
  // appends or rewrites meanwhile. The count and the first record's
  // requisitioner describe the run.
  int countRecords(const std::function<void(const std::string& recordText)>& visit = {}) {
    auto file = probeFile(ctx, orderFileName);
    orderFile = file ? std::make_unique<CountedOrderFile>(ctx, std::move(file)) : nullptr;
    description.requisitioner.clear();
    const int records = orderFile ? orderFile->count([&](const std::string& record) {
      if (description.requisitioner.empty()) {
        description.requisitioner = field(record, Field::requisitioner);
      }
      if (visit) visit(record);
    })
                                  : 0;
    description.items = records;
    return records;
  }
  // The next record of the page loop, or nothing after the last one counted.
  std::optional<std::string> nextRecord() { return orderFile ? orderFile->next() : std::nullopt; }
  bool nextRecord(std::string& text) { return orderFile && orderFile->next(text); }
  // The records counted once more from the first, for the next `nextRecord`.
  void rewindRecords() {
    if (orderFile) orderFile->rewind();
  }
  void closeOrderFile() { orderFile.reset(); }

  Context& ctx;
  std::string orderFileName;
  // What a document of the run tells of itself.
  RunDescription description;
  PrinterChannel printer;
  // Whether the sheets are paper the operator loads: only then is the
  // printer checklist shown and each sheet waited for at its end.
  bool onPaper;
  // Whether an operator answers the run's screens; the command line prints
  // without one, and without the date-time screen.
  bool attended = true;
  // The AUTODIN date-time group given for the run; none, the clock's.
  std::optional<std::string> dateTimeGroup;
  PageBuffer buffer;
  // The second line of a two-line item whose first line went into the last
  // slot of the previous page.
  std::optional<std::string> pendingSecondLine;
  MilstripRunState milstrip;
  // Whether the AUTODIN point of contact still waits for an empty slot.
  bool placeContact = false;
  // Takes the first record of the order on page 1 (SF 344, sales agent).
  std::function<void(const std::string& recordText)> captureFirstRecord;
  std::unique_ptr<CountedOrderFile> orderFile;
};

// The printer checklist, for a printer that prints on paper; a document
// takes its sheets without it.
void checkPrinter(PrintRun& run);

// Fills the slots of one page from the run's open order file. A second line
// left over from the previous page comes first; on page 1 the first record
// also goes to the layout's capture step.
void fillPageBuffer(PrintRun& run, int page);

}  // namespace quillon
