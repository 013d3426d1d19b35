#include "print/print_run.h"

#include "core/order_record.h"
#include "files/requisition_definition.h"
#include "ui/printer_checklist.h"

namespace quillon {

void checkPrinter(PrintRun& run) {
  if (run.onPaper) showPrinterChecklist(run.ctx.console);
}

void fillPageBuffer(PrintRun& run, int page) {
  run.buffer.clear();
  const int outputFormat = run.ctx.state.outputFormat;
  const int slots = slotsPerPage(outputFormat, page);
  for (int slot = 1; slot <= slots; ++slot) {
    if (run.pendingSecondLine) {
      run.buffer[slot] = *run.pendingSecondLine;
      run.pendingSecondLine.reset();
      continue;
    }
    const std::optional<std::string> record = run.nextRecord();
    if (!record) return;
    run.buffer[slot] = *record;
    if (page == 1 && slot == 1 &&
        (outputFormat == format::sf344 || outputFormat == format::salesAgent) &&
        run.captureFirstRecord) {
      run.captureFirstRecord(*record);
    }
    if (outputFormat == format::autodin &&
        takesTwoLines(run.ctx.state.autodinHeader[AutodinHeader::milstrip], *record)) {
      MilstripText text = formatMilstripItem(*record, run.milstrip);
      run.buffer[slot] = std::move(text.line1);
      run.pendingSecondLine = std::move(text.line2);
    }
  }
}

}  // namespace quillon
