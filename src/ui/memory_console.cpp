#include "ui/memory_console.h"

namespace quillon {

void MemoryConsole::press(std::initializer_list<Keystroke> keystrokes) {
  for (const auto& stroke : keystrokes) {
    if (const auto* key = std::get_if<Key>(&stroke)) {
      keys_.push_back(*key);
    } else {
      type(std::get<std::string_view>(stroke));
    }
  }
}

void MemoryConsole::type(std::string_view text) {
  for (const char c : text) keys_.push_back(Key::character(static_cast<unsigned char>(c)));
}

std::string MemoryConsole::row(int row) const {
  std::string text = screen().rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string MemoryConsole::dump() const {
  std::string all;
  for (int r = 1; r <= ScreenModel::rows; ++r) {
    if (r < 10) all += ' ';
    all += std::to_string(r);
    all += '|';
    all += row(r);
    all += '\n';
  }
  return all;
}

std::optional<Key> MemoryConsole::pollKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key MemoryConsole::waitKey() {
  if (const auto key = pollKey()) return *key;
  throw ConsoleClosed("the scripted keys ran out while the program waited for a key; screen:\n" +
                      dump());
}

}  // namespace quillon
