#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/key.h"
#include "ui/screen_model.h"

namespace quillon {

// Raised while waiting for a key when no key can come any more: the
// terminal was closed or interrupted, or a test's scripted keys ran out. The
// program ends; it never waits forever.
class ConsoleClosed : public std::runtime_error {
 public:
  explicit ConsoleClosed(const std::string& why, int signal = 0)
      : std::runtime_error(why), signal_(signal) {}
  // The signal that ended the terminal, 0 for none.
  int signal() const { return signal_; }

 private:
  int signal_;
};

// The console contract every screen of the program uses. The grid and the
// cursor live in the shared screen model, so the in-memory console of the
// tests and the terminal console show the same thing; the implementations
// differ only in where keys come from and where the grid goes.
class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  void clearScreen() { screen_.clear(); }
  void moveTo(int row, int column) { screen_.moveTo(row, column); }
  void showCursor() { screen_.showCursor(); }
  void write(std::string_view text) { screen_.write(text); }
  void endLine() { screen_.endLine(); }
  void tabTo(int column) { screen_.tabTo(column); }
  void writeNumber(long long number) { screen_.writeNumber(number); }
  char charAt(int row, int column) const { return screen_.charAt(row, column); }
  // The characters shown from a position on, `length` of them within the row.
  std::string textAt(int row, int column, int length) const {
    return screen_.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                       static_cast<std::size_t>(length));
  }
  // Moves to a position and writes there: the common pair of every screen.
  void writeAt(int row, int column, std::string_view text) {
    moveTo(row, column);
    write(text);
  }

  const ScreenModel& screen() const { return screen_; }

  virtual void beep() = 0;
  // The next key if one is waiting; never waits, never echoes.
  virtual std::optional<Key> pollKey() = 0;
  // Waits until a key arrives; keys come in the order typed.
  virtual Key waitKey() = 0;

 private:
  ScreenModel screen_;
};

}  // namespace quillon
