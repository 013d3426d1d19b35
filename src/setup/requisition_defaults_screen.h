#pragma once

#include "core/context.h"

namespace quillon {

// The default values and jump-over flags of the fifteen defaultable fields;
// saves them with the current output format in "REQDEF.DAT". ESC in a field
// returns to the main menu with the file as it was.
void editRequisitionDefaults(Context& ctx);

}  // namespace quillon
