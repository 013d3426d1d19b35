#pragma once

#include "core/stop_signal.h"

namespace quillon {

// The signal handlers of the program. A handler only notes its signal and
// wakes the waits through the one wake descriptor; the waits do the work.

// Installs the handlers for the stop signals SIGINT, SIGQUIT, SIGTERM and
// SIGHUP, and makes the wake descriptor. They are installed without
// SA_RESTART, so a blocking call returns EINTR and its caller looks at the
// note. A handler that was installed before for one of these signals is
// called as well. Installing twice changes nothing.
void installStopSignalHandlers();

// What a stop signal's handler does; safe in a signal handler.
void noteStopSignal(int signal);

// A module the program loads (the documents module) holds copies of these
// notes of its own, which no signal reaches: the program hands it its own
// pendingStopSignal, and the module's answers that one's from then on.
void followStopSignalsOf(int (*pending)());

// A change of the window's size (SIGWINCH) is noted while the terminal
// console lives; it takes the signal from whatever handled it before and
// gives it back when it ends.
void takeResizeSignal();
void giveBackResizeSignal();
// Whether the window changed its size since the last call.
bool takeResizeNote();

// A wait that woke on the wake descriptor quiets it again, so that it does
// not wake every wait after it; once a stop signal is noted it stays
// readable.
void quietSignalWake();

}  // namespace quillon
