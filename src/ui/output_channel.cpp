#include "ui/output_channel.h"

#include <string>

#include "core/attempt.h"
#include "ui/console.h"

namespace quillon {

namespace {

constexpr std::string_view lineEnd = "\r\n";

}  // namespace

void ScreenChannel::write(std::string_view text) {
  console_.write(text);
}

void ScreenChannel::endLine() {
  console_.endLine();
}

PrinterChannel::~PrinterChannel() {
  if (finished_) return;
  // Left by the return to the main menu: what was printed stays printed, and
  // a fault now has no screen to go to.
  try {
    ctx_.printer.endRun();
  } catch (const Failure&) {
  }
}

void PrinterChannel::write(std::string_view text) {
  const PrinterLine line = ctx_.state.printerLine;
  int column = line.column;
  std::string bytes;
  // A text that does not fit in the rest of the line starts the next one; a
  // text at the start of a line is never preceded by an empty line.
  if (column > 0 && column + static_cast<int>(text.size()) > line.width) {
    bytes += lineEnd;
    column = 0;
  }
  for (const char c : text) {
    bytes += c;
    if (c == formFeed) {
      column = 0;
    } else if (++column >= line.width) {
      bytes += lineEnd;
      column = 0;
    }
  }
  send(bytes, column);
}

void PrinterChannel::endLine() {
  send(std::string(lineEnd), 0);
}

void PrinterChannel::setWidth(int columns) {
  ctx_.state.printerLine.width = columns;
}

void PrinterChannel::finish() {
  attempt(ctx_, [&] { ctx_.printer.endRun(); });
  finished_ = true;
}

// The column moves only once the printer has taken the bytes, so Resume
// sends the same bytes again.
void PrinterChannel::send(const std::string& bytes, int columnAfter) {
  attempt(ctx_, [&] { ctx_.printer.write(bytes); });
  ctx_.state.printerLine.column = columnAfter;
}

}  // namespace quillon
