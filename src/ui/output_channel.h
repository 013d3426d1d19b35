#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/printer.h"
#include "ui/wait_line.h"

namespace quillon {

struct Context;
class Console;

// Where a filled line goes: the screen, the printer or an open file.
class OutputChannel {
 public:
  OutputChannel() = default;
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;
  virtual ~OutputChannel() = default;

  // Writes text without ending the line.
  virtual void write(std::string_view text) = 0;
  // Ends the line: carriage return and line feed, column 0.
  virtual void endLine() = 0;
};

// The console, which wraps at column 80 itself.
class ScreenChannel : public OutputChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}
  void write(std::string_view text) override;
  void endLine() override;

 private:
  Console& console_;
};

// One print run on the printer. A text that would pass the line width starts
// on a new line; a line that reaches the width is ended at once; a form feed
// (code 12) starts the column at 0 again. The bytes are gathered in blocks
// and handed to the printer a block at a time, at `flush` (before any wait
// for the operator) and at `finish`. The width and the column where the
// printer stands are the program-wide `printerLine`; the column moves once
// the printer has taken a block. Every hand-over goes through the error
// handler, so Resume repeats it; a run left from the error screen (ESC or
// Abort) is given up and nothing more of it is printed. The run ends with
// `finish`; a run left otherwise by the return to the main menu hands over
// what it gathered and is ended quietly when the channel goes away, and a
// run left by a stop signal is given up. While the channel lives, the
// printer's waits show on row 24 (WaitLine), until the channel hands
// over before the operator is asked or the run ends; ESC there gives the run
// up as at the error screen.
class PrinterChannel : public OutputChannel {
 public:
  // The bytes gathered before they are handed over.
  static constexpr std::size_t blockSize = 64 * 1024;

  explicit PrinterChannel(Context& ctx);
  ~PrinterChannel() override;

  void write(std::string_view text) override;
  void endLine() override;
  // The line width of this and every later run (80 or 132).
  void setWidth(int columns);
  // Hands the bytes gathered so far to the printer.
  void flush();
  // Hands the run to the printer; a spooler then prints it as one job.
  void finish();

 private:
  // Runs a printer step through the error handler; a run left from the
  // error screen is given up.
  template <class Step>
  void step(Step&& printerStep);
  void handOver();
  void flushIfFull();
  void endQuietly();

  Context& ctx_;
  WaitLine waitLine_;
  std::string block_;
  int column_;  // where the printer stands once it has taken the block
  bool finished_ = false;
  bool givenUp_ = false;
};

}  // namespace quillon
