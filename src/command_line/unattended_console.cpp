#include "command_line/unattended_console.h"

#include <string_view>

namespace quillon {

namespace {

constexpr int firstMessageRow = 22;
constexpr int lastMessageRow = 24;

// A pause's prompt is for the screen only, as is the end of a stop message
// that asks for a key ("...!  Press a key and select Option 4"): the words
// before it are the message.
std::string withoutKeyPrompt(std::string row) {
  if (row.rfind("(Press ", 0) == 0) return {};
  const std::size_t prompt = row.find("  Press a key");
  if (prompt != std::string::npos) row.erase(prompt);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

}  // namespace

Key UnattendedConsole::waitKey() {
  for (int row = firstMessageRow; row <= lastMessageRow; ++row) {
    std::string words = withoutKeyPrompt(screen().rowText(row));
    if (!words.empty()) told_.push_back(std::move(words));
  }
  return Key::escape;
}

}  // namespace quillon
