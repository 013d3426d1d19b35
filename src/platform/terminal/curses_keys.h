#pragma once

#include <optional>
#include <vector>

#include "ui/key.h"
#include "ui/key_decoder.h"

namespace quillon {

// The key of a curses key code, or nothing for a code that carries no key
// (a resize, an unknown code).
std::optional<Key> keyFromCurses(int code);

// The sequences the current curses terminal sends for the keys the program
// knows, from its terminal description, together with the sequences other
// terminals of the same kind send for them where the description leaves
// those free.
std::vector<KeySequence> terminalKeySequences();

}  // namespace quillon
