#pragma once

#include "core/context.h"

namespace quillon {

// Main menu option 1: keys items into the day's order file, each appended
// the moment it is saved. Ends only through ESC.
void createOrder(Context& ctx);

}  // namespace quillon
