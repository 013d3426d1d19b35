#pragma once

namespace quillon {

struct Context;

// Main menu option 5, "Print an order": asks for the order file, loads the
// requisition definition and the header of its output format, and prints the
// order in that format.
void printOrder(Context& ctx);

// The reasons a print run stops before printing anything.
enum class StopMessage {
  noRequisitionDefinition = 1,
  noMilstripHeader,
  noSf344Header,
  noSalesAgentHeader,
  badOutputFormat,
};

// Shows the stop message on row 23, waits for any key and returns to the
// main menu.
[[noreturn]] void abandonPrint(Context& ctx, StopMessage message);

}  // namespace quillon
