#pragma once

#include "ui/console.h"

namespace quillon {

// The screen every print run shows before its first printed line. Returns on
// any key; ESC returns to the main menu.
void showPrinterChecklist(Console& console);

}  // namespace quillon
