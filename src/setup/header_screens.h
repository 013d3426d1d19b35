#pragma once

#include "core/context.h"

namespace quillon {

// The header entry screens of the defaults setup. Each shows its header
// file, takes every field once from top to bottom and then rewrites the file;
// ESC in a field returns to the main menu with the file as it was.

// AUTODIN message header and footer, "HEADMILS.DAT".
void editAutodinHeader(Context& ctx);
// SF 344 signature and remarks, "HEADSF34.DAT".
void editSf344Header(Context& ctx);
// Sales agent purchase order header, "HEADSALE.DAT".
void editSalesAgentHeader(Context& ctx);

}  // namespace quillon
