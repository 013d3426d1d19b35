#pragma once

#include <cstdio>
#include <optional>

#include "ui/console.h"
#include "ui/key_decoder.h"
#include "ui/screen_model.h"

namespace quillon {

// The console on a real terminal through curses. It draws the screen model
// into the top-left 80 x 24 cells, light grey on black (in the terminal's
// own colours when NO_COLOR is set and not empty), sending only what changed
// when it reads a key and none is waiting; a smaller terminal shows a notice
// instead until it is enlarged. It reads the terminal's bytes itself and a KeyDecoder
// turns them into the PC key codes of the screens (Shift-Tab is a second
// F1). Construction takes the terminal; destruction, or `restore`, gives it
// back as it was, and so does a crash signal before it ends the program.
class TerminalConsole : public Console {
 public:
  // Uses the process's standard input and output.
  TerminalConsole();
  // Uses the given terminal streams (a pseudo-terminal in tests).
  TerminalConsole(std::FILE* input, std::FILE* output, const char* terminalType);
  ~TerminalConsole() override;

  // Ends curses mode; the console is unusable afterwards. Safe to call twice.
  void restore();

  void beep() override;
  std::optional<Key> pollKey() override;
  Key waitKey() override;

 private:
  void start(std::FILE* input, std::FILE* output, const char* terminalType);
  std::optional<Key> nextKey(bool wait);
  bool readInput(int timeoutMs);
  void followResize();
  void present();
  void ringOwedBells();
  void repaintAll();
  bool largeEnough() const;
  void showTooSmallNotice();

  int inputFd_ = 0;
  int outputFd_ = 1;
  void* screen_ = nullptr;  // the curses SCREEN, freed in restore
  ScreenModel shown_;
  KeyDecoder decoder_{{}, {}};
  std::size_t bellsOwed_ = 0;
  bool active_ = false;
};

}  // namespace quillon
