#include "print/print_order.h"

#include <array>
#include <string>

#include "core/attempt.h"
#include "core/return_to_main_menu.h"
#include "files/header_files.h"
#include "files/requisition_definition.h"
#include "maintain/order_file_listing.h"
#include "print/autodin.h"
#include "print/print_run.h"
#include "print/sales_agent.h"
#include "print/sf344.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::string_view namePrompt =
    "Which Order (.ORD) File to Print? [MAP    ]           (Press [ESC] to Escape)";

constexpr std::array<const char*, 5> stopMessages{
    "No Requisition Definition File Created!  Press a key and select Option 4",
    "No MILSTRIP Header File Created!  Press a key and select Option 4",
    "No SF344 Header File Created!  Press a key and select Option 4",
    "No Sales Agent Header File Created!  Press a key and select Option 4",
    "A Bad Value for your type of order was read!  Press a key and select Option 4",
};

// Loads "REQDEF.DAT": the output format, the working order fields and the
// jump-over flags.
void loadRequisitionDefinition(Context& ctx) {
  const auto definition = readRequisitionDefinition(ctx);
  if (!definition) abandonPrint(ctx, StopMessage::noRequisitionDefinition);
  ctx.state.outputFormat = definition->outputFormat;
  applyDefaultValues(*definition, ctx.state.order);
  ctx.state.jumpOver = definition->jumpOver;
}

// Loads the header of the current output format; the electronic mail format
// has none.
void loadHeaderOfFormat(Context& ctx) {
  ProgramState& state = ctx.state;
  switch (state.outputFormat) {
    case format::autodin:
      if (!readHeaderFile(ctx, state.autodinHeader)) {
        abandonPrint(ctx, StopMessage::noMilstripHeader);
      }
      return;
    case format::sf344:
      if (!readHeaderFile(ctx, state.sf344Header)) {
        abandonPrint(ctx, StopMessage::noSf344Header);
      }
      return;
    case format::salesAgent:
      if (!readHeaderFile(ctx, state.salesAgentHeader)) {
        abandonPrint(ctx, StopMessage::noSalesAgentHeader);
      }
      return;
    case format::electronicMail:
      return;
    default:
      abandonPrint(ctx, StopMessage::badOutputFormat);
  }
}

}  // namespace

void printOrder(Context& ctx) {
  PrintRun run(ctx);
  // The file is opened again for the printing itself.
  run.orderFileName = chooseOrderFile(ctx, namePrompt).name;
  loadRequisitionDefinition(ctx);
  loadHeaderOfFormat(ctx);
  switch (ctx.state.outputFormat) {
    case format::autodin:
      printAutodinMessage(run);
      break;
    case format::sf344:
      printSf344(run);
      break;
    case format::salesAgent:
      printSalesAgentOrder(run);
      break;
    default:
      // An electronic mail order has no printed form.
      break;
  }
  run.printer.finish();
}

void abandonPrint(Context& ctx, StopMessage message) {
  Console& console = ctx.console;
  clearRow(console, 23);
  console.writeAt(23, 1, stopMessages.at(static_cast<std::size_t>(message) - 1));
  console.endLine();
  console.waitKey();
  returnToMainMenu();
}

}  // namespace quillon
