#pragma once

namespace quillon {

// Ctrl-C, Ctrl-\, SIGTERM and a closed terminal (SIGHUP) end the program: a
// handler only notes the signal, and every wait of the program (a key, the
// printer, the folder lock) looks at the note and ends by unwinding, so the
// terminal is given back and a running printer command is ended on the way
// out. The note is one fact for the rest of the process: no wait takes it
// away, so every wait and every clean-up after it sees it as well. The
// handlers are the platform's.

// The first stop signal that came, or 0.
int pendingStopSignal();

// The one descriptor the signal handlers wake the waits with, to wait on
// beside the descriptor a wait is for (poll): readable once a signal that a
// wait must look at has come (a stop signal, from then on; a change of the
// window's size, until a wait has looked); -1 before the handlers are
// installed.
int signalWakeFd();

}  // namespace quillon
