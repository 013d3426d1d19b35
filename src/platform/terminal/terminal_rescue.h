#pragma once

#include <termios.h>

#include <string_view>

namespace quillon {

// A crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) ends the program
// with no unwinding. So that the operator is never left with a dead
// terminal, the handler first ends the commands that still run (see
// killRunningCommands), then gives the terminal back as curses' endwin
// does: it sends the bytes that end the full screen and puts back the modes
// the terminal had before the program took it. Then the signal goes on to
// the handler that was there before (the default: the program ends with the
// signal). A handler may do only what is safe in a signal handler, so the
// bytes are made beforehand.

// Arms the rescue for the terminal, with the modes to put back and the bytes
// that end the screen, and installs the handlers.
void armTerminalRescue(int terminal, const termios& modes, std::string_view endingBytes);
// The bytes that end the screen as it now stands (they change with its size).
void renewTerminalRescue(std::string_view endingBytes);
// The terminal is given back: a crash from now on leaves it alone.
void disarmTerminalRescue();

}  // namespace quillon
