#include "ui/terminal_console.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "ui/curses_keys.h"

namespace quillon {

namespace {

constexpr int shownRows = 24;  // the screens use rows 1 to 24
constexpr int shownColumns = ScreenModel::columns;
// Without a short escape delay curses waits a second after ESC to see
// whether a longer key sequence follows.
constexpr int escapeDelayMs = 25;
// How often a waiting read looks at the signal flag.
constexpr int wakeMs = 100;

volatile std::sig_atomic_t pendingSignal = 0;

void noteSignal(int signal) {
  pendingSignal = signal;
}

chtype cellOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 32 && byte < 127) ? byte : '?';
}

SCREEN* cursesScreen(void* screen) {
  return static_cast<SCREEN*>(screen);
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
  inputFd_ = fileno(input);
  cbreak();  // keys one at a time; Ctrl-C still interrupts
  noecho();
  nonl();  // RETURN arrives as CR
  keypad(stdscr, TRUE);
  set_escdelay(escapeDelayMs);
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);  // light grey on black
    bkgdset(' ' | COLOR_PAIR(1));
  }
  curs_set(0);
  repaintAll();
}

void TerminalConsole::restore() {
  if (!active_) return;
  active_ = false;
  set_term(cursesScreen(screen_));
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
  mvaddstr(0, 0, "Please make this terminal at least 80 x 24.");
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
  const int row = std::min(model.cursorRow(), shownRows);
  move(row - 1, model.cursorColumn() - 1);
  refresh();
}

std::optional<Key> TerminalConsole::pollKey() {
  present();
  nodelay(stdscr, TRUE);
  const int code = getch();
  nodelay(stdscr, FALSE);
  if (code == KEY_RESIZE) repaintAll();
  if (code == ERR) return std::nullopt;
  return keyFromCurses(code);
}

Key TerminalConsole::waitKey() {
  present();
  timeout(wakeMs);
  for (;;) {
    if (pendingSignal != 0) {
      const int signal = pendingSignal;
      throw ConsoleClosed("ended by signal " + std::to_string(signal), signal);
    }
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
    if (const auto key = keyFromCurses(code)) return *key;
  }
}

}  // namespace quillon
