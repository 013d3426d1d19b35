#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/stop_signal.h"
#include "platform/terminal/curses_keys.h"
#include "platform/system/signal_handlers.h"
#include "platform/terminal/terminal_rescue.h"

namespace quillon {

namespace {

constexpr int shownRows = 24;  // the screens use rows 1 to 24
constexpr int shownColumns = ScreenModel::columns;
// A lone ESC is told from the start of a key sequence by the time until the
// next byte: ESC must act at once (within 50 ms), and the bytes of a real key
// sequence arrive together.
constexpr std::chrono::milliseconds escapeDelay{25};
// Bells owed for keys typed ahead are rung at the latest when this many are
// owed, so that one write stays small.
constexpr std::size_t maxBellsOwed = 4096;

// A stop signal ends the program by unwinding, so the terminal is restored
// on the way out. The note stays for the waits of the clean-up.
void throwIfSignalled() {
  if (const int signal = pendingStopSignal()) {
    throw ConsoleClosed("ended by signal " + std::to_string(signal), signal);
  }
}

KeyDecoder::Time now() {
  return std::chrono::duration_cast<KeyDecoder::Time>(
      std::chrono::steady_clock::now().time_since_epoch());
}

chtype cellOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 32 && byte < 127) ? byte : '?';
}

SCREEN* cursesScreen(void* screen) {
  return static_cast<SCREEN*>(screen);
}

// Ctrl-S would otherwise stop all output until Ctrl-Q, which looks like a
// hang; without flow control it is one more key the screens refuse. curses
// keeps the change as its program mode and undoes it with the rest in endwin.
void stopFlowControl(int terminal) {
  termios modes{};
  if (tcgetattr(terminal, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(terminal, TCSANOW, &modes);
  def_prog_mode();
}

// Light grey on black, and no colour change in an update: every cell is
// drawn in colour pair 0, which curses holds to be light grey on black
// rather than the terminal's own colours. curses sends those colours
// whenever it clears the terminal (at the start and after each resize), and
// cells of pair 0 then need no colour. Cells drawn in a pair of their own
// would cost a colour change before and a reset after every update, since
// curses leaves the terminal in pair 0 after each.
void useGreyOnBlack() {
  start_color();
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // colour 7 is light grey
}

// The NO_COLOR convention: when it is set and not empty the terminal's own
// colours are used and no colour is sent.
bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return (noColour == nullptr || *noColour == '\0') && has_colors();
}

// What endwin sends to end the screen, in its order: the normal colours and
// attributes, the cursor to the bottom-left corner and visible, the
// alternate screen left, the keypad mode ended. Made beforehand, for the
// rescue after a crash, where curses cannot be called.
std::string screenEnding() {
  std::string bytes;
  const auto add = [&](const char* text) {
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) bytes += text;
  };
  add(tigetstr("sgr0"));
  add(tigetstr("op"));
  if (const char* place = tigetstr("cup");
      place != nullptr && place != reinterpret_cast<char*>(-1)) {
    add(tiparm(place, LINES - 1, 0));
  }
  add(tigetstr("cnorm"));
  add(tigetstr("rmcup"));
  bytes += '\r';
  add(tigetstr("rmkx"));
  return bytes;
}

}  // namespace

TerminalConsole::TerminalConsole() {
  start(stdin, stdout, nullptr);
}

TerminalConsole::TerminalConsole(std::FILE* input, std::FILE* output, const char* terminalType) {
  start(input, output, terminalType);
}

TerminalConsole::~TerminalConsole() {
  restore();
}

void TerminalConsole::start(std::FILE* input, std::FILE* output, const char* terminalType) {
  if (!isatty(fileno(input)) || !isatty(fileno(output))) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  takeResizeSignal();
  termios shellModes{};
  const bool modesKnown = tcgetattr(fileno(output), &shellModes) == 0;
  SCREEN* screen = newterm(terminalType, output, input);
  if (screen == nullptr) {
    giveBackResizeSignal();
    const char* type = terminalType ? terminalType : std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal (TERM is \"") +
                             (type ? type : "") + "\")");
  }
  screen_ = screen;
  set_term(screen);
  active_ = true;
  // The screens place every text at its row and column; a terminal that
  // cannot move its cursor (TERM=dumb) would show nothing usable.
  const char* moveCursor = tigetstr("cup");
  if (moveCursor == nullptr || moveCursor == reinterpret_cast<char*>(-1)) {
    restore();
    const char* type = terminalType ? terminalType : std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal cannot place the cursor (TERM is \"") +
                             (type ? type : "") + "\")");
  }
  inputFd_ = fileno(input);
  outputFd_ = fileno(output);
  cbreak();  // keys one at a time; Ctrl-C still interrupts
  noecho();
  nonl();  // RETURN arrives as CR
  stopFlowControl(outputFd_);
  // The console reads the terminal's bytes itself and never calls getch, but
  // the cursor and function keys must still send the sequences of the
  // terminal description (xterm's cursor keys send other ones outside keypad
  // mode). keypad() sends the description's keypad-transmit sequence at once,
  // curses sends it again whenever it resumes program mode, and endwin
  // switches the keypad back.
  keypad(stdscr, TRUE);
  // curses decodes no keys here; its own escape delay is kept at the same
  // figure, so whatever asks curses for it learns the delay in force.
  set_escdelay(static_cast<int>(escapeDelay.count()));
  decoder_ = KeyDecoder(terminalKeySequences(), escapeDelay);
  // An update is never cut short because keys are waiting: the console looks
  // for waiting keys itself before it presents.
  typeahead(-1);
  if (coloursWanted()) useGreyOnBlack();
  curs_set(0);
  if (modesKnown) armTerminalRescue(outputFd_, shellModes, screenEnding());
  repaintAll();
}

void TerminalConsole::restore() {
  if (!active_) return;
  set_term(cursesScreen(screen_));
  // The last state of the screen model reaches the terminal first: after
  // option 9 a terminal without an alternate screen is left cleared.
  present();
  active_ = false;
  disarmTerminalRescue();
  curs_set(1);
  endwin();
  delscreen(cursesScreen(screen_));
  screen_ = nullptr;
  giveBackResizeSignal();
}

// A bell is rung at once unless keys wait in the decoder: then it goes out
// with the others that the keys typed ahead earn, in one write once the
// screen that answers them is presented, so that a long paste of refused
// characters costs one write for many bells rather than one each.
void TerminalConsole::beep() {
  if (!active_) return;
  ++bellsOwed_;
  if (!decoder_.pending() || bellsOwed_ >= maxBellsOwed) ringOwedBells();
}

void TerminalConsole::ringOwedBells() {
  if (bellsOwed_ == 0) return;
  const std::size_t bells = std::exchange(bellsOwed_, 0);
  // The terminal's bell as it stands in its description; curses rings a
  // bell with padding, or the flash of a terminal without one, itself.
  const char* bell = tigetstr("bel");
  if (bell == nullptr || bell == reinterpret_cast<char*>(-1) ||
      std::string_view(bell).find("$<") != std::string_view::npos) {
    for (std::size_t i = 0; i < bells; ++i) ::beep();
    return;
  }
  std::string all;
  all.reserve(bells * std::strlen(bell));
  for (std::size_t i = 0; i < bells; ++i) all += bell;
  // curses has sent all it had at its last refresh, so the bells come after it.
  std::string_view left = all;
  while (!left.empty()) {
    const ssize_t sent = ::write(outputFd_, left.data(), left.size());
    if (sent > 0) {
      left.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno != EINTR) {
      return;  // a terminal that takes no more output ends the program at its next read
    }
  }
}

bool TerminalConsole::largeEnough() const {
  return LINES >= shownRows && COLS >= shownColumns;
}

void TerminalConsole::showTooSmallNotice() {
  erase();
  curs_set(0);
  mvaddstr(0, 0, "QUILLON needs a terminal of at least 80 x 24.");
  mvaddstr(1, 0, "Please enlarge this one.");
  refresh();
}

void TerminalConsole::followResize() {
  if (!takeResizeNote()) return;
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
    renewTerminalRescue(screenEnding());
  }
  // The terminal may have moved its cursor as it changed its size, and a
  // terminal that cannot erase in the background colour (screen, tmux) is
  // cleared with blanks row by row, the first row reached by a move from
  // where curses believes the cursor to be. Leaving curses mode makes the
  // next refresh take the cursor's place as unknown, so that its first move
  // is by address; it comes back into curses mode, its terminal modes and
  // its alternate screen, with that refresh.
  endwin();
  repaintAll();
}

// After a resize or at the start nothing on the terminal can be trusted: a
// terminal that changes its size may move its lines and its cursor, and a
// repaint that positions from where curses believes the cursor to be would
// leave parts of other screens behind. So curses clears the whole terminal
// and paints every cell, the notice of a terminal too small as much as the
// screen.
void TerminalConsole::repaintAll() {
  clearok(curscr, TRUE);
  erase();
  if (largeEnough()) {
    for (int r = 1; r <= shownRows; ++r) {
      for (int c = 1; c <= shownColumns; ++c) mvaddch(r - 1, c - 1, cellOf(screen().charAt(r, c)));
    }
  }
  shown_ = screen();
  present();
}

// Hands curses the cells that changed since the last call and the cursor,
// then refreshes once.
void TerminalConsole::present() {
  ringOwedBells();
  if (!largeEnough()) {
    showTooSmallNotice();
    return;
  }
  const ScreenModel& model = screen();
  for (int r = 1; r <= shownRows; ++r) {
    for (int c = 1; c <= shownColumns; ++c) {
      const char cell = model.charAt(r, c);
      if (cell != shown_.charAt(r, c)) mvaddch(r - 1, c - 1, cellOf(cell));
    }
  }
  shown_ = model;
  curs_set(model.cursorVisible() ? 1 : 0);
  const int row = std::clamp(model.cursorRow(), 1, shownRows);
  const int column = std::clamp(model.cursorColumn(), 1, shownColumns);
  move(row - 1, column - 1);
  refresh();
}

// Waits at most `timeoutMs` (-1: as long as it takes) for the terminal or a
// signal, and hands the bytes that came to the decoder with their time.
// Whether anything came: bytes, or a signal the caller must look at.
bool TerminalConsole::readInput(int timeoutMs) {
  std::array<pollfd, 2> watched{{{inputFd_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}}};
  if (poll(watched.data(), watched.size(), timeoutMs) <= 0) return false;  // time up, or a signal
  if (watched[1].revents != 0) {
    quietSignalWake();
    return true;  // the caller looks at the notes
  }
  if ((watched[0].revents & POLLIN) != 0) {
    std::array<char, 256> bytes{};
    const ssize_t got = read(inputFd_, bytes.data(), bytes.size());
    if (got > 0) {
      decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)), now());
      return true;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    throw ConsoleClosed("the terminal was closed", SIGHUP);
  }
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw ConsoleClosed("the terminal was closed", SIGHUP);
  }
  return false;
}

// The next key, or nothing when `wait` is false and no key has come. The
// screen is presented only when no key is waiting, neither whole in the
// decoder nor unread at the terminal, so keys typed ahead are answered with
// one update. A key sequence that has begun to arrive is waited for up to
// the escape delay, even by pollKey, as a key that is half there.
//
// More bytes are read only once those read hold no whole key, so however
// much is pasted the console holds one read of it; the rest waits in the
// terminal's own queue. Taking a key before reading on decides it as
// reading first would: bytes read later carry a later time.
std::optional<Key> TerminalConsole::nextKey(bool wait) {
  for (;;) {
    throwIfSignalled();
    followResize();
    if (const auto key = decoder_.take(now())) {
      // Keys typed while the terminal is too small are not the operator's
      // answer to a screen they could not see.
      if (largeEnough()) return key;
      continue;
    }
    if (readInput(0)) continue;
    if (const auto deadline = decoder_.deadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
      readInput(static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
      continue;
    }
    present();
    if (!wait) return std::nullopt;
    readInput(-1);
  }
}

std::optional<Key> TerminalConsole::pollKey() {
  return nextKey(false);
}

Key TerminalConsole::waitKey() {
  return *nextKey(true);
}

}  // namespace quillon
