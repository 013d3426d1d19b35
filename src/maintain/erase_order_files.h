#pragma once

#include "core/context.h"

namespace quillon {

// Main menu option 7: deletes one order file, the order files matching a
// name with "*" and "?", or all of them ("ALL").
void eraseOrderFiles(Context& ctx);

}  // namespace quillon
