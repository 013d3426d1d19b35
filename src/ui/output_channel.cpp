#include "ui/output_channel.h"

#include <algorithm>

#include "core/attempt.h"
#include "core/stop_signal.h"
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

PrinterChannel::PrinterChannel(Context& ctx)
    : ctx_(ctx), waitLine_(ctx.console), column_(ctx.state.printerLine.column) {
  block_.reserve(blockSize + 2 * lineEnd.size() + 256);
  ctx_.printer.watchWaits(&waitLine_);
}

PrinterChannel::~PrinterChannel() {
  endQuietly();
  waitLine_.waitOver();
  ctx_.printer.watchWaits(nullptr);
}

void PrinterChannel::endQuietly() {
  if (finished_ || givenUp_) return;
  // A stop signal gives the run up wherever it came, as ESC at the error
  // screen does: nothing more of it is printed, and a command is ended
  // before it could take the run for a finished job.
  if (pendingStopSignal() != 0) {
    ctx_.printer.abandonRun();
    return;
  }
  // Left by the return to the main menu: what was printed stays printed, and
  // a fault now has no screen to go to; whatever ends the wait for it here
  // gives the run up.
  try {
    if (!block_.empty()) ctx_.printer.write(block_);
    ctx_.printer.endRun();
    ctx_.state.printerLine.column = column_;
  } catch (...) {
    ctx_.printer.abandonRun();
  }
}

void PrinterChannel::write(std::string_view text) {
  const int width = ctx_.state.printerLine.width;
  // A text that does not fit in the rest of the line starts the next one; a
  // text at the start of a line is never preceded by an empty line.
  if (column_ > 0 && column_ + static_cast<int>(text.size()) > width) {
    block_ += lineEnd;
    column_ = 0;
  }
  while (!text.empty()) {
    // What fits on the line; at least one character, which a line already
    // past a narrower width takes before it ends.
    const auto room = static_cast<std::size_t>(std::max(1, width - column_));
    const std::size_t feed = text.find(formFeed);
    if (feed < room) {
      block_ += text.substr(0, feed + 1);
      column_ = 0;
      text.remove_prefix(feed + 1);
      continue;
    }
    const std::size_t taken = std::min(room, text.size());
    block_ += text.substr(0, taken);
    column_ += static_cast<int>(taken);
    text.remove_prefix(taken);
    if (column_ >= width) {
      block_ += lineEnd;
      column_ = 0;
    }
  }
  flushIfFull();
}

void PrinterChannel::endLine() {
  block_ += lineEnd;
  column_ = 0;
  flushIfFull();
}

void PrinterChannel::setWidth(int columns) {
  ctx_.state.printerLine.width = columns;
}

void PrinterChannel::flush() {
  handOver();
  waitLine_.waitOver();
}

void PrinterChannel::finish() {
  handOver();
  step([&] { ctx_.printer.endRun(); });
  finished_ = true;
  waitLine_.waitOver();
}

void PrinterChannel::handOver() {
  if (block_.empty()) return;
  step([&] { ctx_.printer.write(block_); });
  block_.clear();
  ctx_.state.printerLine.column = column_;
}

// A full block goes on its way in the middle of a stretch of printing, so
// a wait shown on row 24 stays up.
void PrinterChannel::flushIfFull() {
  if (block_.size() >= blockSize) handOver();
}

template <class Step>
void PrinterChannel::step(Step&& printerStep) {
  try {
    attempt(ctx_, printerStep);
  } catch (...) {
    // The operator left the error screen (or the program is ending): the
    // block that failed and the rest of the run are not printed.
    givenUp_ = true;
    block_.clear();
    ctx_.printer.abandonRun();
    waitLine_.waitOver();
    throw;
  }
}

}  // namespace quillon
