#pragma once

namespace quillon {

// Ctrl-C, SIGTERM and a closed terminal (SIGHUP) end the program: a handler
// only notes the signal, and every wait of the program (a key, the printer)
// looks at the note and ends by unwinding, so the terminal is given back and
// a running printer command is ended on the way out.
//
// Installs the handlers for SIGINT, SIGTERM and SIGHUP. They are installed
// without SA_RESTART, so a blocking call returns EINTR and its caller looks
// at the note. A handler that was installed before for one of these signals
// is called as well. Installing twice changes nothing.
void installStopSignalHandlers();

// The stop signal noted, or 0. It stays noted until a wait that can end the
// program takes it: a wait that cannot (one in a destructor) leaves it for
// the next.
int pendingStopSignal();

// Takes the stop signal noted, or 0: the wait that takes it ends the
// program. The wake descriptor is quiet again afterwards.
int takeStopSignal();

// A descriptor that becomes readable once a stop signal is noted, to wait on
// beside the descriptor a wait is for (poll); -1 before the handlers are
// installed.
int stopSignalWakeFd();

// What the handlers do; safe in a signal handler.
void noteStopSignal(int signal);

}  // namespace quillon
