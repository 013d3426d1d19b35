#pragma once

#include <string_view>

namespace quillon {

// Whether a file name typed by the operator may name an order file: it
// begins with "MAP" and names a file of the current folder only, so it holds
// no "/" or "\" (the field editor accepts both signs). Every prompt for an
// order file name refuses, with the bell, a name this rejects.
bool isTypedOrderName(std::string_view typed);

}  // namespace quillon
