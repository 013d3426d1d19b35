#pragma once

namespace quillon {

struct PrintRun;

// Prints the order as an AUTODIN message on Joint Message Form sheets, after
// the date-time screen and the printer checklist. The AUTODIN header is
// loaded and the order file closed when it is called.
void printAutodinMessage(PrintRun& run);

}  // namespace quillon
