#include "platform/terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/pseudo_terminal.h"
#include "support/xterm_keys.h"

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

// The table of a terminal type, read from its description through curses.
std::vector<KeySequence> sequencesOf(const char* terminalType) {
  testing::PseudoTerminal pty;
  SCREEN* screen = newterm(terminalType, pty.output(), pty.input());
  if (screen == nullptr) return {};
  set_term(screen);
  std::vector<KeySequence> table = terminalKeySequences();
  endwin();
  delscreen(screen);
  return table;
}

struct Row {
  std::string bytes;
  Key key;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << ::testing::PrintToString(row.bytes) << " " << row.key;
  }
};

std::vector<Row> rowsOf(const std::vector<KeySequence>& table) {
  std::vector<Row> rows;
  for (const auto& sequence : table) rows.push_back({sequence.bytes, sequence.key});
  return rows;
}

// xterm's description names all the keys; the sequences of other terminals
// follow where xterm leaves them free.
TEST(CursesKeys, TheSequencesOfXterm) {
  const std::vector<Row> expected = rowsOf(testing::xtermKeySequences());
  EXPECT_EQ(rowsOf(sequencesOf("xterm")), expected);
}

// The Linux console's F1 and Shift-Tab are its own; xterm's F1 and keypad
// Enter join them.
TEST(CursesKeys, TheSequencesOfTheLinuxConsole) {
  const std::vector<Row> rows = rowsOf(sequencesOf("linux"));
  const auto has = [&](const Row& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  };
  for (const Row& row : {Row{"\x1B[[A", Key::f1}, Row{"\x1B\t", Key::f1}, Row{"\x1B[C", Key::right},
                         Row{"\x1B[D", Key::left}, Row{"\x1BOP", Key::f1},
                         Row{"\x1BOM", Key::enter}, Row{"\x1B[4~", Key::extended(scan::end)}}) {
    EXPECT_TRUE(has(row)) << row;
  }
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Row{"\x1B[[A", Key::f1}), 1);
}

}  // namespace
}  // namespace quillon
