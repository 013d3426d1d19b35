#pragma once

#include "core/context.h"
#include "shell/menu_functions.h"

namespace quillon {

// Clears the screen and draws the title and the main menu.
void drawMainMenu(Console& console);

// The main loop: menu, the chosen function, menu again, until option 9.
// Returns after option 9 has cleared the screen. Tests may give their own
// functions in place of the menu's.
void runMainLoop(Context& ctx, MenuFunction (*functionOf)(int) = menuFunction);

}  // namespace quillon
