#include "platform/terminal/curses_keys.h"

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
// Single bytes (Backspace as Ctrl-H or DEL, RETURN as CR or LF, ESC) are
// taken as the bytes they are.
const std::array<CursesKey, 23> cursesKeys{{
    {KEY_F(1), Key::f1},
    {KEY_BTAB, Key::f1},
    {KEY_RIGHT, Key::right},
    {KEY_LEFT, Key::left},
    {KEY_BACKSPACE, Key::backspace},
    {KEY_ENTER, Key::enter},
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

struct Capability {
  const char* name;
  int code;
};

// The terminal description's names for the keys of the table above.
constexpr Capability keyCapabilities[] = {
    {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},      {"kf4", KEY_F(4)},
    {"kf5", KEY_F(5)},   {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},      {"kf8", KEY_F(8)},
    {"kf9", KEY_F(9)},   {"kf10", KEY_F(10)}, {"kcbt", KEY_BTAB},     {"kcuf1", KEY_RIGHT},
    {"kcub1", KEY_LEFT}, {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN},    {"khome", KEY_HOME},
    {"kend", KEY_END},   {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},     {"kich1", KEY_IC},
    {"kdch1", KEY_DC},   {"kent", KEY_ENTER}, {"kbs", KEY_BACKSPACE},
};

struct ExtraSequence {
  const char* bytes;
  int code;
};

// Sequences that terminals send for the program's keys although the
// terminal description names others: cursor keys in normal mode (when the
// terminal ignores the keypad mode), the VT220 and Linux console F1, and
// the keypad Enter of VT100 terminals. Each is added only where the
// terminal description leaves it free.
constexpr ExtraSequence extraSequences[] = {
    {"\x1B[C", KEY_RIGHT}, {"\x1B[D", KEY_LEFT}, {"\x1BOC", KEY_RIGHT}, {"\x1BOD", KEY_LEFT},
    {"\x1B[A", KEY_UP},    {"\x1B[B", KEY_DOWN}, {"\x1BOP", KEY_F(1)},  {"\x1B[11~", KEY_F(1)},
    {"\x1B[[A", KEY_F(1)}, {"\x1B[Z", KEY_BTAB}, {"\x1BOM", KEY_ENTER},
};

}  // namespace

std::optional<Key> keyFromCurses(int code) {
  for (const auto& entry : cursesKeys) {
    if (entry.code == code) return entry.key;
  }
  if (code >= 0 && code <= 255) return keyOfByte(static_cast<unsigned char>(code));
  // Any other function or cursor key is an extended key the screens refuse.
  if (code >= KEY_MIN && code <= KEY_MAX && code != KEY_RESIZE) return Key::extended(0);
  return std::nullopt;
}

std::vector<KeySequence> terminalKeySequences() {
  std::vector<KeySequence> table;
  for (const auto& capability : keyCapabilities) {
    const char* bytes = tigetstr(capability.name);
    // Absent (null) or not a string capability (-1).
    if (bytes == nullptr || bytes == reinterpret_cast<char*>(-1) || *bytes == '\0') continue;
    if (const auto key = keyFromCurses(capability.code)) table.push_back({bytes, *key});
  }
  for (const auto& extra : extraSequences) {
    if (isFree(table, extra.bytes)) table.push_back({extra.bytes, *keyFromCurses(extra.code)});
  }
  return table;
}

}  // namespace quillon
