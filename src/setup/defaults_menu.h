#pragma once

#include "core/context.h"

namespace quillon {

// Main menu option 4: choose the output format, fill in its header screen
// (none for electronic mail), then the default requisition values.
void runDefaultsSetup(Context& ctx);

}  // namespace quillon
