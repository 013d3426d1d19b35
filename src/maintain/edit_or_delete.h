#pragma once

#include "core/context.h"

namespace quillon {

// Main menu option 3: finds one item of an order file by its stock number
// or its record number, and deletes it or corrects it on the order screen.
// Repeats until ESC.
void editOrDeleteItem(Context& ctx);

}  // namespace quillon
