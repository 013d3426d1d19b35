#pragma once

#include "core/context.h"

namespace quillon {

// Main menu option 6: five pages on how to use the program, with a pause
// after each of the first four (ESC there returns to the main menu).
void showProgramInformation(Context& ctx);

// Main menu option 8: how to reach the agency's customer assistance office;
// any key returns to the main menu.
void showAgencyContacts(Context& ctx);

}  // namespace quillon
