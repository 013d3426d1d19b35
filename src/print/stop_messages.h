#pragma once

#include <string_view>

namespace quillon {

struct Context;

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
