/*
 * Accepts names by exact, case-sensitive prefix, then scans for path separators.
 */
#include "files/typed_names.h"

namespace quillon {

bool isTypedOrderName(std::string_view typed) {
  return typed.substr(0, 3) == "MAP" && typed.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace quillon
