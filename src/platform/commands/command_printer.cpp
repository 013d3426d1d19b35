#include "platform/commands/command_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "core/failure.h"
#include "platform/commands/command_path.h"

namespace quillon {

namespace {

constexpr std::size_t spoolChunk = 64 * 1024;

// The command's complaint as the report shows it after the command's name:
// a line that begins with that name (as lp's "lp: ..." do) without it.
std::string complaintAfterName(std::string line, const std::string& command) {
  const std::string name = command.substr(command.rfind('/') + 1);
  if (line.starts_with(name + ": ")) line.erase(0, name.size() + 2);
  return line;
}

}  // namespace

CommandPrinter::CommandPrinter(std::vector<std::string> words, std::chrono::milliseconds timeout,
                               std::string doing)
    : words_(std::move(words)), timeout_(timeout), doing_(std::move(doing)) {
  ignoreBrokenPipes();
}

// A Resume repeats a write that failed: the spool file gets the same bytes
// at the same place, and the command only what it has not taken yet.
void CommandPrinter::write(std::string_view bytes) {
  handOverSince_ = OutputWait::Clock::now();
  if (!spool_) spool_.emplace();
  spool_->writeAt(kept_, bytes);
  if (!job_) startJob();
  feed(bytes);
  kept_ += bytes.size();
}

void CommandPrinter::endRun() {
  if (!spool_ && !job_) return;
  handOverSince_ = OutputWait::Clock::now();
  if (!job_) startJob();
  feedKept();
  if (!finishJob()) fail(errors::deviceIoError, doing_);
  dropRun();
}

void CommandPrinter::abandonRun() {
  dropRun();
}

void CommandPrinter::watchWaits(WaitWatcher* watcher) {
  watcher_ = watcher;
}

void CommandPrinter::dropRun() {
  job_.reset();
  spool_.reset();
  kept_ = 0;
}

// Starts the command with a pipe as its standard input. The program's end of
// the pipe does not block, so a command that stops reading is a wait that
// the time-out and the stop signals end.
void CommandPrinter::startJob() {
  if (words_.empty()) throw Failure(errors::deviceUnavailable, "starting the printer command", "");
  const auto program = commandFile(words_.front(), std::getenv("PATH"));
  if (!program) throw Failure(errors::deviceUnavailable, "starting", words_.front());
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) < 0)
    throw Failure(errors::deviceUnavailable, "starting", words_.front());
  const UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);
  ::fcntl(writeEnd.get(), F_SETFL, O_NONBLOCK);
  job_.emplace();
  try {
    job_->process.emplace(*program, words_, readEnd.get());
  } catch (...) {
    job_.reset();
    throw;
  }
  job_->input = std::move(writeEnd);
}

void CommandPrinter::feed(std::string_view bytes) {
  feedKept();
  // Of these bytes, the part the command took before a time-out.
  const auto taken = static_cast<std::size_t>(job_->fed - kept_);
  send(bytes.substr(std::min(taken, bytes.size())));
}

void CommandPrinter::feedKept() {
  if (job_->fed >= kept_) return;
  std::string chunk(spoolChunk, '\0');
  while (job_->fed < kept_) {
    const auto size =
        static_cast<std::size_t>(std::min<std::uint64_t>(spoolChunk, kept_ - job_->fed));
    const std::size_t got = spool_->readAt(job_->fed, chunk.data(), size);
    if (got == 0) throw Failure(errors::deviceIoError, doing_, words_.front());
    send(std::string_view(chunk.data(), got));
  }
}

// After a stop signal nothing more reaches the command.
void CommandPrinter::send(std::string_view bytes) {
  while (!bytes.empty()) {
    throwIfStopSignalled();
    const auto done = ::write(job_->input.get(), bytes.data(), bytes.size());
    if (done >= 0) {
      job_->fed += static_cast<std::uint64_t>(done);
      bytes.remove_prefix(static_cast<std::size_t>(done));
    } else if (errno == EAGAIN) {
      if (waitToWrite(job_->input.get(), terms()) == Readiness::timedOut) {
        fail(errors::printerTimeout, doing_);
      }
    } else if (errno != EINTR) {
      // The command no longer reads: what it said about it is all there
      // once it has ended.
      job_->process->end();
      fail(errors::deviceIoError, doing_);
    }
  }
}

// The command has its input closed only once it has read all of it: the
// time-out counts from the last byte it took, and then it has the whole
// time-out to finish its job. A time-out keeps the command, so that Resume
// waits for it again.
bool CommandPrinter::finishJob() {
  if (job_->input) {
    const WaitTerms waiting = terms();
    if (waitUntilRead(job_->input.get(), job_->process->exitDescriptor(), waiting) ==
        Readiness::timedOut) {
      fail(errors::printerTimeout, doing_);
    }
    // Closing the input makes the run a finished job for the command.
    throwIfStopSignalled();
    job_->input.reset();
  }
  const auto exited = job_->process->waitForExit(terms());
  if (!exited) fail(errors::printerTimeout, "waiting for");
  const bool printed = *exited;
  if (printed) job_.reset();
  return printed;
}

WaitTerms CommandPrinter::terms() {
  WaitTerms waiting{words_.front(), timeout_, watcher_, handOverSince_, {}};
  if (job_ && job_->process) waiting.meanwhile = [this] { job_->process->readErrorOutput(); };
  return waiting;
}

void CommandPrinter::fail(int number, const std::string& doing) {
  Failure failure(number, doing, words_.front());
  if (job_ && job_->process) {
    failure = failure.saying(complaintAfterName(job_->process->lastErrorLine(), words_.front()))
                  .complaining(job_->process->lastErrorLines());
  }
  if (number == errors::deviceIoError) job_.reset();
  throw failure;
}

}  // namespace quillon
