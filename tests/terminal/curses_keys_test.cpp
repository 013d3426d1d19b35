#include "ui/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>

namespace quillon {
namespace {

struct CursesCase {
  int code;
  std::optional<Key> key;
};

TEST(CursesKeys, EachCodeToItsKey) {
  const CursesCase cases[] = {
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
      {'a', Key::character('a')},
      {'9', Key::character('9')},
      {' ', Key::character(' ')},
      {1, Key::character(1)},
      {255, Key::character(255)},
      {KEY_F(2), Key::extended(60)},
      {KEY_F(10), Key::extended(68)},
      {KEY_UP, Key::extended(scan::up)},
      {KEY_DOWN, Key::extended(scan::down)},
      {KEY_HOME, Key::extended(scan::home)},
      {KEY_END, Key::extended(scan::end)},
      {KEY_PPAGE, Key::extended(scan::pageUp)},
      {KEY_NPAGE, Key::extended(scan::pageDown)},
      {KEY_IC, Key::extended(scan::insert)},
      {KEY_DC, Key::extended(scan::del)},
      {KEY_F(11), Key::extended(0)},
      {KEY_SRIGHT, Key::extended(0)},
      {KEY_RESIZE, std::nullopt},
      {ERR, std::nullopt},
      {0, std::nullopt},
      {KEY_MAX + 5, std::nullopt},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(keyFromCurses(entry.code), entry.key) << "curses code " << entry.code;
  }
}

}  // namespace
}  // namespace quillon
