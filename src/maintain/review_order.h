#pragma once

#include "core/context.h"

namespace quillon {

// Main menu option 2: lists one order file on the screen, page by page, or
// on the printer, as a checklist or as the raw records, with the total of
// all quantities.
void reviewOrder(Context& ctx);

}  // namespace quillon
