#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/attempt.h"
#include "core/context.h"
#include "files/order_file.h"
#include "print/milstrip_item.h"
#include "print/page_buffer.h"
#include "ui/output_channel.h"

namespace quillon {

// Everything one print run keeps between its sheets, from the file prompt to
// the last sheet. A new run starts from nothing, so a run left with ESC leaves
// nothing behind for the next one. Leaving the run, by any path, closes the
// order file and ends the printer run.
struct PrintRun {
  explicit PrintRun(Context& context) : ctx(context), printer(context) {}

  // Opens the order file for the page loop; a file that is gone reads as one
  // without records.
  void openOrderFile() {
    auto file = probeFile(ctx, orderFileName);
    orderFile = file ? std::make_unique<OrderRecordReader>(ctx, std::move(file)) : nullptr;
  }
  // The next record of the page loop, or nothing at the end.
  std::optional<std::string> nextRecord() { return orderFile ? orderFile->next() : std::nullopt; }
  // The counting pass: the number of records in the order file.
  int countRecords() {
    int count = 0;
    readOrderRecords(ctx, orderFileName, [&](const std::string&) { ++count; });
    return count;
  }
  void closeOrderFile() {
    if (orderFile) orderFile->close();
    orderFile.reset();
  }

  Context& ctx;
  std::string orderFileName;
  PrinterChannel printer;
  PageBuffer buffer;
  // The second line of a two-line item whose first line went into the last
  // slot of the previous page.
  std::optional<std::string> pendingSecondLine;
  MilstripRunState milstrip;
  // Whether the AUTODIN point of contact still waits for an empty slot.
  bool placeContact = false;
  // Takes the first record of the order on page 1 (SF 344, sales agent).
  std::function<void(const std::string& recordText)> captureFirstRecord;
  std::unique_ptr<OrderRecordReader> orderFile;
};

}  // namespace quillon
