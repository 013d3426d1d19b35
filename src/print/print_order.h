#pragma once

#include <optional>
#include <string>

namespace quillon {

struct Context;

// Main menu option 5, "Print an order": asks for the order file, loads the
// requisition definition and the header of its output format, and prints the
// order in that format, or sends it as a mail message for electronic mail.
void printOrder(Context& ctx);

// Option 5 for an order file named, without an operator (the command
// line): no printer checklist, no date-time screen and no page prompts; an
// AUTODIN message carries the date-time group given, or else the one the
// date-time screen would offer. A stop message is shown as option 5 shows
// it, and the run returns to the main menu.
void printOrderFile(Context& ctx, const std::string& orderFileName,
                    const std::optional<std::string>& dateTimeGroup);

}  // namespace quillon
