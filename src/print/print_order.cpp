#include "print/print_order.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/attempt.h"
#include "core/return_to_main_menu.h"
#include "files/header_files.h"
#include "files/requisition_definition.h"
#include "maintain/order_file_listing.h"
#include "print/autodin.h"
#include "print/mail_order.h"
#include "print/print_run.h"
#include "print/sales_agent.h"
#include "print/sf344.h"
#include "print/stop_messages.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"
#include "ui/written_document.h"

namespace quillon {

namespace {

constexpr std::string_view namePrompt =
    "Which Order (.ORD) File to Print? [MAP    ]           (Press [ESC] to Escape)";

// Loads "REQDEF.DAT": the output format, the working order fields and the
// jump-over flags.
void loadRequisitionDefinition(Context& ctx) {
  const auto definition = readRequisitionDefinition(ctx);
  if (!definition) abandonPrint(ctx, StopMessage::noRequisitionDefinition);
  ctx.state.outputFormat = definition->outputFormat;
  applyDefaultValues(*definition, ctx.state.order);
  ctx.state.jumpOver = definition->jumpOver;
}

// What a printed output format needs: its header and its layout.
struct PrintedFormat {
  int format;
  RunKind kind;
  bool (*loadHeader)(Context& ctx);  // false when the header file is missing
  StopMessage missingHeader;
  void (*print)(PrintRun& run);
};

const std::array<PrintedFormat, 3> printedFormats{{
    {format::autodin, RunKind::autodin,
     [](Context& ctx) { return readHeaderFile(ctx, ctx.state.autodinHeader); },
     StopMessage::noMilstripHeader, printAutodinMessage},
    {format::sf344, RunKind::sf344,
     [](Context& ctx) { return readHeaderFile(ctx, ctx.state.sf344Header); },
     StopMessage::noSf344Header, printSf344},
    {format::salesAgent, RunKind::salesAgent,
     [](Context& ctx) { return readHeaderFile(ctx, ctx.state.salesAgentHeader); },
     StopMessage::noSalesAgentHeader, printSalesAgentOrder},
}};

// The printed format of the current output format, with its header loaded;
// nothing for electronic mail, which is sent instead.
const PrintedFormat* loadPrintedFormat(Context& ctx) {
  const int outputFormat = ctx.state.outputFormat;
  if (outputFormat == format::electronicMail) return nullptr;
  const auto printed = std::find_if(
      printedFormats.begin(), printedFormats.end(),
      [&](const PrintedFormat& candidate) { return candidate.format == outputFormat; });
  if (printed == printedFormats.end()) abandonPrint(ctx, StopMessage::badOutputFormat);
  if (!printed->loadHeader(ctx)) abandonPrint(ctx, printed->missingHeader);
  return &*printed;
}

// Prints the run's order file in the output format of the requisition
// definition, or sends it.
void printChosenFile(PrintRun& run) {
  Context& ctx = run.ctx;
  loadRequisitionDefinition(ctx);
  if (const PrintedFormat* printed = loadPrintedFormat(ctx)) {
    ctx.printer.beginRun(run.orderFileName, printed->kind);
    run.description.printed = ctx.clock.now();
    printed->print(run);
    ctx.printer.describeRun(run.description);
    run.printer.finish();
    tellWrittenDocument(ctx.console, ctx.printer, run.orderFileName, printed->kind);
  } else {
    mailOrder(run);
    run.printer.finish();
  }
}

}  // namespace

void printOrder(Context& ctx) {
  PrintRun run(ctx);
  // The file is opened again for the printing itself.
  run.orderFileName = chooseOrderFile(ctx, namePrompt).name;
  printChosenFile(run);
}

void printOrderFile(Context& ctx, const std::string& orderFileName,
                    const std::optional<std::string>& dateTimeGroup) {
  PrintRun run(ctx);
  run.onPaper = false;
  run.attended = false;
  run.dateTimeGroup = dateTimeGroup;
  run.orderFileName = orderFileName;
  printChosenFile(run);
}

}  // namespace quillon
