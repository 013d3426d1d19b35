#pragma once

#include <string_view>

namespace quillon {

struct Context;
class Console;

// The byte that ends a printed sheet and starts the next.
inline constexpr char formFeed = '\x0C';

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
// (code 12) starts the column at 0 again. The column and the width are the
// program-wide `printerLine`. Every output step goes through the error
// handler, so Resume repeats it. The run ends with `finish`; a run left by
// the return to the main menu is ended quietly when the channel goes away.
class PrinterChannel : public OutputChannel {
 public:
  explicit PrinterChannel(Context& ctx) : ctx_(ctx) {}
  ~PrinterChannel() override;

  void write(std::string_view text) override;
  void endLine() override;
  // The line width of this and every later run (80 or 132).
  void setWidth(int columns);
  // Hands the run to the printer; a spooler then prints it as one job.
  void finish();

 private:
  void send(const std::string& bytes, int columnAfter);

  Context& ctx_;
  bool finished_ = false;
};

}  // namespace quillon
