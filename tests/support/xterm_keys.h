#pragma once

#include <vector>

#include "ui/key_decoder.h"

namespace quillon::testing {

// The keys of xterm's terminal description and the sequences other
// terminals send for the same keys, as the terminal console builds them.
inline std::vector<KeySequence> xtermKeySequences() {
  return {
      {"\x1BOP", Key::f1},
      {"\x1BOQ", Key::extended(scan::f2)},
      {"\x1BOR", Key::extended(scan::f2 + 1)},
      {"\x1BOS", Key::extended(scan::f2 + 2)},
      {"\x1B[15~", Key::extended(scan::f2 + 3)},
      {"\x1B[17~", Key::extended(scan::f2 + 4)},
      {"\x1B[18~", Key::extended(scan::f2 + 5)},
      {"\x1B[19~", Key::extended(scan::f2 + 6)},
      {"\x1B[20~", Key::extended(scan::f2 + 7)},
      {"\x1B[21~", Key::extended(scan::f2 + 8)},
      {"\x1B[Z", Key::f1},
      {"\x1BOC", Key::right},
      {"\x1BOD", Key::left},
      {"\x1BOA", Key::extended(scan::up)},
      {"\x1BOB", Key::extended(scan::down)},
      {"\x1BOH", Key::extended(scan::home)},
      {"\x1BOF", Key::extended(scan::end)},
      {"\x1B[5~", Key::extended(scan::pageUp)},
      {"\x1B[6~", Key::extended(scan::pageDown)},
      {"\x1B[2~", Key::extended(scan::insert)},
      {"\x1B[3~", Key::extended(scan::del)},
      {"\x1BOM", Key::enter},
      {"\x7F", Key::backspace},
      {"\x1B[C", Key::right},
      {"\x1B[D", Key::left},
      {"\x1B[A", Key::extended(scan::up)},
      {"\x1B[B", Key::extended(scan::down)},
      {"\x1B[11~", Key::f1},
      {"\x1B[[A", Key::f1},
  };
}

}  // namespace quillon::testing
