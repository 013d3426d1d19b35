#pragma once

#include <string_view>

namespace quillon {

// Whether a name matches a pattern of "*" (any run of characters) and "?"
// (any one character). Names are compared exactly, as the folder compares
// them when a file is opened, so a name that is listed can also be opened.
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace quillon
