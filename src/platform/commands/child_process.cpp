#include "platform/commands/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "core/failure.h"
#include "platform/commands/output_wait.h"
#include "platform/system/system_errors.h"

extern char** environ;

namespace quillon {

namespace {

constexpr auto grace = std::chrono::seconds(1);
constexpr auto lookAgain = std::chrono::milliseconds(5);

// The process groups of the commands that run now, for killRunningCommands;
// the program runs a printer command and a mail command at most.
std::array<std::atomic<pid_t>, 4> runningGroups{};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read in a signal handler");

void noteRunning(pid_t group) {
  for (auto& slot : runningGroups) {
    pid_t none = 0;
    if (slot.compare_exchange_strong(none, group)) return;
  }
}

void forgetRunning(pid_t group) {
  for (auto& slot : runningGroups) {
    pid_t was = group;
    slot.compare_exchange_strong(was, 0);
  }
}

int openExitDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// The spawn attributes: a process group of its own, so ending the command
// ends what it started; no signal blocked; the signals this program ignores
// (a broken pipe) or catches back at their defaults; standard output to
// /dev/null and standard error to the pipe the program reads, or also to
// /dev/null when there is none.
struct SpawnSettings {
  SpawnSettings(int input, int errorOutput) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorOutput >= 0 ? errorOutput : STDOUT_FILENO,
                                     STDERR_FILENO);
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
      sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& words,
                           int input) {
  std::vector<std::string> copies(words);
  std::vector<char*> argv;
  for (auto& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  int errorEnds[2] = {-1, -1};
  if (::pipe2(errorEnds, O_CLOEXEC) == 0) {
    errorOutput_.reset(errorEnds[0]);
    ::fcntl(errorOutput_.get(), F_SETFL, O_NONBLOCK);
    // The command's end does not block either: while the program waits at a
    // prompt nobody reads the pipe, and what does not fit in it then is
    // dropped rather than holding the command up.
    ::fcntl(errorEnds[1], F_SETFL, O_NONBLOCK);
  }
  const UniqueFd errorWriteEnd(errorEnds[1]);
  const SpawnSettings settings(input, errorWriteEnd.get());
  const int result = ::posix_spawn(&pid_, program.c_str(), &settings.actions, &settings.attributes,
                                   argv.data(), environ);
  if (result != 0) {
    pid_ = -1;
    throw Failure(errors::deviceUnavailable, "starting", words.front());
  }
  exited_.reset(openExitDescriptor(pid_));
  noteRunning(pid_);
}

ChildProcess::~ChildProcess() {
  if (!reaped_) end();
}

bool ChildProcess::reapIfExited() {
  if (reaped_) return true;
  const pid_t done = retryInterrupted([&] { return ::waitpid(pid_, &status_, WNOHANG); });
  if (done == 0) return false;
  // Reaped elsewhere: nothing is left to wait for, and its status is lost.
  if (done != pid_) status_ = -1;
  forgetRunning(pid_);
  return reaped_ = true;
}

std::optional<bool> ChildProcess::waitForExit(const WaitTerms& terms,
                                              const std::function<bool()>& tookBytes) {
  WaitTerms looking = terms;
  looking.meanwhile = [&] {
    readErrorOutput();
    if (terms.meanwhile) terms.meanwhile();
  };
  OutputWait wait(looking);
  while (!reapIfExited()) {
    if (tookBytes && tookBytes()) wait.tookBytes();
    if (wait.timedOut()) return std::nullopt;
    wait.look({{exited_.get(), POLLIN, 0}});
  }
  readErrorOutput();
  return status_ >= 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

void ChildProcess::readErrorOutput() {
  std::array<char, 4096> bytes{};
  while (errorOutput_) {
    const ssize_t got = ::read(errorOutput_.get(), bytes.data(), bytes.size());
    if (got > 0) {
      lastErrorLine_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)));
    } else if (got == 0) {
      errorOutput_.reset();  // every writer has closed it
    } else if (errno != EINTR) {
      return;  // nothing more for now
    }
  }
}

std::string ChildProcess::lastErrorLine() {
  readErrorOutput();
  return lastErrorLine_.text();
}

std::vector<std::string> ChildProcess::lastErrorLines() {
  readErrorOutput();
  return lastErrorLine_.lines();
}

// Ending never throws: it runs on the way out, also after a stop signal.
void ChildProcess::end() {
  if (reaped_) return;
  ::kill(-pid_, SIGTERM);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + grace;
  while (!reapIfExited() && Clock::now() < deadline) {
    pollfd watched{exited_.get(), POLLIN, 0};
    ::poll(&watched, 1, static_cast<int>(lookAgain.count()));
  }
  if (reaped_) return;
  ::kill(-pid_, SIGKILL);
  retryInterrupted([&] { return ::waitpid(pid_, &status_, 0); });
  forgetRunning(pid_);
  reaped_ = true;
}

void killRunningCommands() {
  for (const auto& slot : runningGroups) {
    const pid_t group = slot.load();
    if (group > 0) ::kill(-group, SIGKILL);
  }
}

}  // namespace quillon
