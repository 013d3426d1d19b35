#pragma once

#include <string_view>

namespace quillon {

struct Context;

// Main menu option 5, "Print an order": asks for the order file, loads the
// requisition definition and the header of its output format, and prints the
// order in that format, or sends it as a mail message for electronic mail.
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
// The same for a stop message of its own, with what it is about on row 24
// when there is something to show.
[[noreturn]] void abandonPrint(Context& ctx, std::string_view message, std::string_view about = {});

}  // namespace quillon
