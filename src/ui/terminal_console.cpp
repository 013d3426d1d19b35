#include "ui/terminal_console.h"

#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ui/curses_keys.h"

namespace quillon {

namespace {

constexpr int shownRows = 24;  // the screens use rows 1 to 24
constexpr int shownColumns = ScreenModel::columns;
// Without a short escape delay curses waits a second after ESC to see
// whether a longer key sequence follows; ESC must act at once (within
// 50 ms), and the bytes of a real key sequence arrive together.
constexpr int escapeDelayMs = 25;
// How often a waiting read looks at the signal flag.
constexpr int wakeMs = 100;
constexpr short greyOnBlack = 1;

volatile std::sig_atomic_t pendingSignal = 0;

void noteSignal(int signal) {
  pendingSignal = signal;
}

// A signal noted by the handler ends the program by unwinding, so the
// terminal is restored on the way out. The signal is taken once.
void throwIfSignalled() {
  if (pendingSignal == 0) return;
  const int signal = pendingSignal;
  pendingSignal = 0;
  throw ConsoleClosed("ended by signal " + std::to_string(signal), signal);
}

chtype cellOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 32 && byte < 127) ? byte : '?';
}

SCREEN* cursesScreen(void* screen) {
  return static_cast<SCREEN*>(screen);
}

struct ExtraSequence {
  const char* bytes;
  int code;
};

// Sequences that terminals send for the program's keys although the
// terminal description names others: cursor keys in normal mode (when the
// terminal ignores the keypad mode), the VT220 and Linux console F1, and
// the keypad Enter of VT100 terminals. Each is added only where the
// terminal description leaves it free.
constexpr ExtraSequence extraSequences[] = {
    {"\x1B[C", KEY_RIGHT}, {"\x1B[D", KEY_LEFT}, {"\x1BOC", KEY_RIGHT}, {"\x1BOD", KEY_LEFT},
    {"\x1B[A", KEY_UP},    {"\x1B[B", KEY_DOWN}, {"\x1BOP", KEY_F(1)},  {"\x1B[11~", KEY_F(1)},
    {"\x1B[[A", KEY_F(1)}, {"\x1B[Z", KEY_BTAB}, {"\x1BOM", KEY_ENTER},
};

void defineExtraSequences() {
  for (const auto& sequence : extraSequences) {
    if (key_defined(sequence.bytes) == 0) define_key(sequence.bytes, sequence.code);
  }
}

// curses hands over a lone ESC when the bytes after it form no key it knows.
// Bytes that came with the ESC are the rest of such an unknown key's
// sequence (nobody types that fast after ESC): they are taken together as
// one extended key the screens refuse, instead of an ESC that would leave
// the screen and letters that would be typed into it.
std::optional<Key> decode(int code) {
  if (code != Key::escape.code) return keyFromCurses(code);
  nodelay(stdscr, TRUE);
  int next = getch();
  if (next == ERR) return Key::escape;
  if (next == Key::escape.code) {
    ungetch(next);  // ESC pressed twice
    return Key::escape;
  }
  const auto isFinal = [](int byte) { return byte >= 0x40 && byte <= 0x7E; };
  if (next == '[') {
    next = getch();
    if (next == '[') next = getch();  // Linux console function keys: ESC [ [ letter
    for (int parameters = 0; parameters < 16 && next != ERR && !isFinal(next); ++parameters) {
      next = getch();
    }
  } else if (next == 'O') {
    getch();
  }
  return Key::extended(0);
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

}  // namespace

void installTerminalSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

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
  SCREEN* screen = newterm(terminalType, output, input);
  if (screen == nullptr) {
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
  cbreak();  // keys one at a time; Ctrl-C still interrupts
  noecho();
  nonl();  // RETURN arrives as CR
  stopFlowControl(fileno(output));
  keypad(stdscr, TRUE);
  set_escdelay(escapeDelayMs);
  defineExtraSequences();
  if (has_colors()) {
    start_color();
    init_pair(greyOnBlack, COLOR_WHITE, COLOR_BLACK);  // colour 7 is light grey
    bkgdset(' ' | COLOR_PAIR(greyOnBlack));
    attrset(COLOR_PAIR(greyOnBlack));
  }
  curs_set(0);
  repaintAll();
}

void TerminalConsole::restore() {
  if (!active_) return;
  set_term(cursesScreen(screen_));
  // The last state of the screen model reaches the terminal first: after
  // option 9 a terminal without an alternate screen is left cleared.
  present();
  active_ = false;
  curs_set(1);
  endwin();
  delscreen(cursesScreen(screen_));
  screen_ = nullptr;
}

void TerminalConsole::beep() {
  if (active_) ::beep();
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

// After a resize or at the start nothing on the terminal can be trusted:
// clear it and paint every cell.
void TerminalConsole::repaintAll() {
  clear();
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

std::optional<Key> TerminalConsole::pollKey() {
  throwIfSignalled();
  present();
  nodelay(stdscr, TRUE);
  const int code = getch();
  if (code == KEY_RESIZE) repaintAll();
  // Keys typed while the terminal is too small are not the operator's answer
  // to a screen they could not see.
  if (code == ERR || !largeEnough()) return std::nullopt;
  return decode(code);
}

Key TerminalConsole::waitKey() {
  present();
  for (;;) {
    throwIfSignalled();
    timeout(wakeMs);
    const int code = getch();
    if (code == ERR) {
      pollfd input{inputFd_, POLLIN, 0};
      if (poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw ConsoleClosed("the terminal was closed", SIGHUP);
      }
      continue;
    }
    if (code == KEY_RESIZE) {
      repaintAll();
      continue;
    }
    if (!largeEnough()) continue;
    if (const auto key = decode(code)) return *key;
  }
}

}  // namespace quillon
