#pragma once

#include <optional>

#include "ui/key.h"

namespace quillon {

// The key of a code returned by curses' getch, or nothing for a code that
// carries no key (a resize, an unknown sequence).
std::optional<Key> keyFromCurses(int code);

}  // namespace quillon
