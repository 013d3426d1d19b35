#pragma once

#include <chrono>

namespace quillon {

// How long the printer may take the bytes or end its job without a sign of
// life before the wait counts as a printer time-out (error 24).
inline constexpr std::chrono::milliseconds defaultPrinterTimeout = std::chrono::seconds(60);

enum class Readiness { ready, timedOut };

// Waits until the descriptor is ready for the poll events (or has hung up or
// failed, which the next call on it reports), at most for the time-out. A
// descriptor of -1 waits for the time only. A stop signal ends the wait
// through ConsoleClosed, so no printer wait outlasts Ctrl-C, SIGTERM or
// SIGHUP.
Readiness waitForDescriptor(int fd, short events, std::chrono::milliseconds timeout);

// A reader that goes away (a command that ends early, a named pipe's
// reader) must not end the program: a write then fails with EPIPE and is an
// I/O error.
void ignoreBrokenPipes();

// Throws ConsoleClosed when a stop signal is noted; for a call that returned
// EINTR.
void throwIfStopSignalled();

}  // namespace quillon
