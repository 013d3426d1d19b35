#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "ui/console.h"

namespace quillon {

// The console of the tests: the shared screen model, a bell counter and a
// queue of scripted keys. When the keys run out while the program waits for
// one, ConsoleClosed ends the test with the screen in its message.
class MemoryConsole : public Console {
 public:
  using Keystroke = std::variant<Key, std::string_view>;

  // Queues keys and texts (each character of a text is one key).
  void press(std::initializer_list<Keystroke> keystrokes);
  void press(Key key) { keys_.push_back(key); }
  void type(std::string_view text);

  int bells() const { return bells_; }
  std::size_t keysLeft() const { return keys_.size(); }
  // A row with its trailing blanks removed.
  std::string row(int row) const;
  // All rows, for failure messages.
  std::string dump() const;

  void beep() override { ++bells_; }
  std::optional<Key> pollKey() override;
  Key waitKey() override;

 private:
  std::deque<Key> keys_;
  int bells_ = 0;
};

}  // namespace quillon
