#pragma once

namespace quillon {

struct PrintRun;

enum class PageChoice { next, redo };

// Ends a sheet with the form feed and asks the operator: "R" prints the same
// sheet again, ESC closes the order file and returns to the main menu, any
// other key goes on.
PageChoice endPage(PrintRun& run, int page, int totalPages);

}  // namespace quillon
