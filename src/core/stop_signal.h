#pragma once

namespace quillon {

// Ctrl-C, Ctrl-\, SIGTERM and a closed terminal (SIGHUP) end the program: a
// handler only notes the signal, and every wait of the program (a key, the
// printer, the folder lock) looks at the note and ends by unwinding, so the
// terminal is given back and a running printer command is ended on the way
// out. The note is one fact for the rest of the process: no wait takes it
// away, so every wait and every clean-up after it sees it as well.
//
// Installs the handlers for SIGINT, SIGQUIT, SIGTERM and SIGHUP. They are
// installed without SA_RESTART, so a blocking call returns EINTR and its
// caller looks at the note. A handler that was installed before for one of
// these signals is called as well. Installing twice changes nothing.
void installStopSignalHandlers();

// The first stop signal that came, or 0.
int pendingStopSignal();

// A descriptor that is readable from the moment a stop signal is noted on,
// to wait on beside the descriptor a wait is for (poll); -1 before the
// handlers are installed.
int stopSignalWakeFd();

// What the handlers do; safe in a signal handler.
void noteStopSignal(int signal);

}  // namespace quillon
