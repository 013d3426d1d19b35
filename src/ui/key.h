#pragma once

#include <cstdint>
#include <ostream>

namespace quillon {

// One key as the program receives it: a character code 1 to 255, or an
// extended key (code 0) identified by its scan code, as on the PC keyboard
// the screens were designed for.
struct Key {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  static constexpr Key character(unsigned char c) { return Key{c, 0}; }
  static constexpr Key extended(std::uint8_t scanCode) { return Key{0, scanCode}; }

  constexpr bool isExtended() const { return code == 0; }
  friend constexpr bool operator==(Key, Key) = default;

  static const Key escape;
  static const Key enter;
  static const Key backspace;
  static const Key f1;
  static const Key right;
  static const Key left;
};

inline constexpr Key Key::escape = Key::character(27);
inline constexpr Key Key::enter = Key::character(13);
inline constexpr Key Key::backspace = Key::character(8);
inline constexpr Key Key::f1 = Key::extended(59);
inline constexpr Key Key::right = Key::extended(77);
inline constexpr Key Key::left = Key::extended(75);

// Scan codes of the other extended keys the terminal can deliver; screens
// refuse or ignore them.
namespace scan {
inline constexpr std::uint8_t f2 = 60;  // F2 to F10 follow on 60 to 68
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
}  // namespace scan

std::ostream& operator<<(std::ostream& out, Key key);

}  // namespace quillon
