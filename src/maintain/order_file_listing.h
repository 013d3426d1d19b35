#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace quillon {

// The order file listing screen that review, erase and print begin with: its
// heading on row 1, the order files of the folder four to a row from row 3,
// and the free disk space. With no order file the listing area stays empty.
void listOrderFiles(Context& ctx);

// The 18 characters a file name takes in the listing: the name filled to 8,
// the dot, the extension filled to 3, and 6 blanks.
std::string listingEntry(std::string_view fileName);

}  // namespace quillon
