#include "platform/commands/output_wait.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/stop_signal.h"
#include "platform/system/signal_handlers.h"
#include "ui/console.h"

namespace quillon {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds slice{100};

// The bytes a pipe or named pipe holds that its reader has not read yet
// (Linux answers FIONREAD on the write end as well); nothing for anything
// else, where FIONREAD means other things or nothing.
std::optional<int> unreadBytes(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return std::nullopt;
  int unread = 0;
  if (::ioctl(fd, FIONREAD, &unread) != 0) return std::nullopt;
  return unread;
}

// Whether the reader took bytes since the last look: what the pipe holds
// unread went down.
class ReaderProgress {
 public:
  explicit ReaderProgress(int fd) : fd_(fd), unread_(unreadBytes(fd)) {}
  std::optional<int> unread() const { return unread_; }
  bool tookBytes() {
    const auto now = unreadBytes(fd_);
    const bool took = now && unread_ && *now < *unread_;
    unread_ = now;
    return took;
  }

 private:
  int fd_;
  std::optional<int> unread_;
};

}  // namespace

void ignoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

void throwIfStopSignalled() {
  const int signal = pendingStopSignal();
  if (signal != 0) throw ConsoleClosed("ended by signal " + std::to_string(signal), signal);
}

OutputWait::OutputWait(const WaitTerms& terms)
    : terms_(terms), deadline_(Clock::now() + terms.timeout) {}

bool OutputWait::look(std::initializer_list<pollfd> watched) {
  throwIfStopSignalled();
  const auto left = std::chrono::ceil<milliseconds>(deadline_ - Clock::now());
  const auto wait = std::clamp(left, milliseconds(0), slice);
  // The wake descriptor turns a signal that came just before the poll into
  // an immediate return instead of a wait for the whole slice.
  std::array<pollfd, 3> fds{};
  std::copy_n(watched.begin(), std::min(watched.size(), fds.size() - 1), fds.begin());
  const std::size_t count = std::min(watched.size(), fds.size() - 1);
  fds[count] = {signalWakeFd(), POLLIN, 0};
  const int ready = ::poll(fds.data(), count + 1, static_cast<int>(wait.count()));
  if (ready < 0 && errno != EINTR) {
    throw Failure(errors::deviceIoError, "waiting for", terms_.whom);
  }
  // Woken by a signal that is not for this wait (a change of the window's
  // size, which the console follows at its next key).
  if (ready > 0 && fds[count].revents != 0) quietSignalWake();
  throwIfStopSignalled();
  if (terms_.meanwhile) terms_.meanwhile();
  if (terms_.watcher != nullptr) {
    terms_.watcher->waiting(
        terms_.whom, std::chrono::duration_cast<milliseconds>(Clock::now() - terms_.handOverSince));
  }
  return ready > 0 && std::any_of(fds.begin(), fds.begin() + static_cast<long>(count),
                                  [](const pollfd& fd) { return fd.revents != 0; });
}

Readiness waitToWrite(int fd, const WaitTerms& terms) {
  OutputWait wait(terms);
  ReaderProgress reader(fd);
  for (;;) {
    if (wait.look({{fd, POLLOUT, 0}})) return Readiness::ready;
    if (reader.tookBytes()) wait.tookBytes();
    if (wait.timedOut()) return Readiness::timedOut;
  }
}

}  // namespace quillon
