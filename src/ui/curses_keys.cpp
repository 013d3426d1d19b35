#include "ui/curses_keys.h"

#include <curses.h>

#include <array>

namespace quillon {

namespace {

struct CursesKey {
  int code;
  Key key;
};

// curses codes and the PC keys they stand for. Shift-Tab (back-tab) is a
// second F1, because many terminal emulators keep F1 for their own help.
const std::array<CursesKey, 28> cursesKeys{{
    {KEY_F(1), Key::f1},
    {KEY_BTAB, Key::f1},
    {KEY_RIGHT, Key::right},
    {KEY_LEFT, Key::left},
    {KEY_BACKSPACE, Key::backspace},
    {127, Key::backspace},
    {8, Key::backspace},
    {'\r', Key::enter},
    {'\n', Key::enter},
    {KEY_ENTER, Key::enter},
    {27, Key::escape},
    {KEY_F(2), Key::extended(scan::f2)},
    {KEY_F(3), Key::extended(scan::f2 + 1)},
    {KEY_F(4), Key::extended(scan::f2 + 2)},
    {KEY_F(5), Key::extended(scan::f2 + 3)},
    {KEY_F(6), Key::extended(scan::f2 + 4)},
    {KEY_F(7), Key::extended(scan::f2 + 5)},
    {KEY_F(8), Key::extended(scan::f2 + 6)},
    {KEY_F(9), Key::extended(scan::f2 + 7)},
    {KEY_F(10), Key::extended(scan::f2 + 8)},
    {KEY_UP, Key::extended(scan::up)},
    {KEY_DOWN, Key::extended(scan::down)},
    {KEY_HOME, Key::extended(scan::home)},
    {KEY_END, Key::extended(scan::end)},
    {KEY_PPAGE, Key::extended(scan::pageUp)},
    {KEY_NPAGE, Key::extended(scan::pageDown)},
    {KEY_IC, Key::extended(scan::insert)},
    {KEY_DC, Key::extended(scan::del)},
}};

}  // namespace

std::optional<Key> keyFromCurses(int code) {
  for (const auto& entry : cursesKeys) {
    if (entry.code == code) return entry.key;
  }
  if (code >= 1 && code <= 255) return Key::character(static_cast<unsigned char>(code));
  // Any other function or cursor key is an extended key the screens refuse.
  if (code >= KEY_MIN && code <= KEY_MAX && code != KEY_RESIZE) return Key::extended(0);
  return std::nullopt;
}

}  // namespace quillon
