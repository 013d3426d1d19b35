#pragma once

namespace quillon {

struct PrintRun;

// Prints the order as a sales agent purchase order, 36 items a sheet in two
// columns, at 132 columns. The sales agent header is loaded when it is
// called.
void printSalesAgentOrder(PrintRun& run);

}  // namespace quillon
