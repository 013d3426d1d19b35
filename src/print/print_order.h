#pragma once

namespace quillon {

struct Context;

// Main menu option 5, "Print an order": asks for the order file, loads the
// requisition definition and the header of its output format, and prints the
// order in that format, or sends it as a mail message for electronic mail.
void printOrder(Context& ctx);

}  // namespace quillon
