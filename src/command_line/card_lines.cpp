#include "command_line/card_lines.h"

#include "command_line/block_input.h"

namespace quillon {

namespace {

constexpr char endOfFileMark = '\x1A';

// The card of a line: without its line end and its quotes. False at the
// end-of-file mark.
bool cardOf(std::string_view line, std::string_view& card) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.empty() && line.front() == endOfFileMark) return false;
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
    line = line.substr(1, line.size() - 2);
  }
  card = line;
  return true;
}

}  // namespace

void readCardLines(std::istream& in, const std::string& name,
                   const std::function<void(const CardLine& card)>& onCard) {
  std::string longLine;  // a line that runs past the end of a block
  int line = 0;
  const auto take = [&](std::string_view text) {
    ++line;
    std::string_view card;
    if (!cardOf(text, card)) return false;
    if (card.find_first_not_of(' ') != std::string_view::npos) onCard(CardLine{line, card});
    return true;
  };
  bool ended = false;  // at the end-of-file mark
  readInBlocks(in, name, [&](std::string_view bytes) {
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
      std::string_view text = bytes.substr(0, end);
      if (!longLine.empty()) {
        longLine.append(text);
        text = longLine;
      }
      const bool goOn = take(text);
      longLine.clear();
      if (!goOn) {
        ended = true;
        return false;
      }
      bytes.remove_prefix(end + 1);
    }
    longLine.append(bytes);
    return true;
  });
  if (ended) return;
  if (!longLine.empty()) take(longLine);
}

}  // namespace quillon
