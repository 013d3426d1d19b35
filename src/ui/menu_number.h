#pragma once

#include "ui/console.h"

namespace quillon {

// The menu prompt on row 20: waits for a digit from 1 to `menuMax`, ignores
// every other key, returns to the main menu on ESC.
int readMenuNumber(Console& console, int menuMax);

}  // namespace quillon
