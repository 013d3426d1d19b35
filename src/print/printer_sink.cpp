#include "print/printer_sink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "core/failure.h"

extern char** environ;

namespace quillon {

namespace {

// A fault while printing is an I/O error unless the disk holding the file is
// full.
[[noreturn]] void failWrite(int systemError, const std::string& path) {
  throw Failure(
      systemError == ENOSPC || systemError == EDQUOT ? errors::diskFull : errors::deviceIoError,
      "writing", path);
}

// A reader that goes away (a command that ends early, a pipe's reader) must
// not end the program: the write then fails with EPIPE and is an I/O error.
void ignoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {
  ignoreBrokenPipes();
}

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinter::write(std::string_view bytes) {
  if (fd_ < 0) {
    // Opened without waiting, so a named pipe nobody reads is unavailable
    // instead of a hang; the writes then wait as usual.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) throw Failure(errors::deviceUnavailable, "opening", path_);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  // A file that takes only part of the bytes (a full disk) is cut back, so
  // that Resume, which sends them again, leaves each byte in it once.
  struct stat before {};
  const bool isFile = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
  bool wrotePart = false;
  while (!bytes.empty()) {
    const auto done = ::write(fd_, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      const int systemError = errno;
      if (isFile && wrotePart && ::ftruncate(fd_, before.st_size) < 0) {
        // The file keeps the part; nothing better can be done here.
      }
      ::close(std::exchange(fd_, -1));
      failWrite(systemError, path_);
    }
    wrotePart = true;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

void FilePrinter::endRun() {
  const int fd = std::exchange(fd_, -1);
  if (fd >= 0 && ::close(fd) < 0 && errno != EINTR) failWrite(errno, path_);
}

CommandPrinter::CommandPrinter(std::vector<std::string> words) : words_(std::move(words)) {
  ignoreBrokenPipes();
}

CommandPrinter::~CommandPrinter() {
  stopJob();
}

void CommandPrinter::write(std::string_view bytes) {
  // A write after a failed end of run: the operator gave that run up.
  if (std::exchange(endFailed_, false)) run_.clear();
  if (child_ < 0) startJob();
  feed(bytes);
  run_ += bytes;
}

void CommandPrinter::endRun() {
  if (child_ < 0 && run_.empty()) {
    endFailed_ = false;
    return;
  }
  endFailed_ = true;
  if (child_ < 0) startJob();
  if (!stopJob()) throw Failure(errors::deviceIoError, "printing through", words_.front());
  run_.clear();
  endFailed_ = false;
}

// Starts the command with a pipe as its standard input and hands it what the
// run holds so far. Its own output is discarded: the screen is the
// program's. Signals the program ignores or blocks are set back for it.
void CommandPrinter::startJob() {
  if (words_.empty()) throw Failure(errors::deviceUnavailable, "starting the printer command", "");
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) < 0) {
    throw Failure(errors::deviceUnavailable, "starting", words_.front());
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (auto& word : words_) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int result = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (result != 0) {
    ::close(ends[1]);
    throw Failure(errors::deviceUnavailable, "starting", words_.front());
  }
  child_ = child;
  input_ = ends[1];
  feed(run_);
}

void CommandPrinter::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto done = ::write(input_, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      stopJob();
      throw Failure(errors::deviceIoError, "printing through", words_.front());
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

bool CommandPrinter::stopJob() {
  if (input_ >= 0) ::close(std::exchange(input_, -1));
  if (child_ < 0) return true;
  const pid_t child = std::exchange(child_, -1);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> commandWords(std::string_view command) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < command.size()) {
    const std::size_t start = command.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(command.find_first_of(" \t", start), command.size());
    words.emplace_back(command.substr(start, end - start));
    at = end;
  }
  return words;
}

std::unique_ptr<Printer> printerSinkFor(const std::optional<std::string>& setting) {
  if (!setting || setting->empty()) return std::make_unique<FilePrinter>("LPT1.PRN");
  if (setting->front() == '|') {
    return std::make_unique<CommandPrinter>(commandWords(std::string_view(*setting).substr(1)));
  }
  return std::make_unique<FilePrinter>(*setting);
}

std::unique_ptr<Printer> makePrinterSink() {
  const char* setting = std::getenv("QUILLON_PRINTER");
  return printerSinkFor(setting ? std::optional<std::string>(setting) : std::nullopt);
}

}  // namespace quillon
