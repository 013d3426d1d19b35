#pragma once

namespace quillon {

struct PrintRun;

// Prints the order on Standard Form 344 sheets, 16 items a sheet, at 132
// columns. The SF 344 header is loaded when it is called.
void printSf344(PrintRun& run);

}  // namespace quillon
