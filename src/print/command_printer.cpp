#include "print/command_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "core/failure.h"
#include "print/command_path.h"

namespace quillon {

namespace {

constexpr std::size_t spoolChunk = 64 * 1024;

}  // namespace

CommandPrinter::CommandPrinter(std::vector<std::string> words, std::chrono::milliseconds timeout)
    : words_(std::move(words)), timeout_(timeout) {
  ignoreBrokenPipes();
}

// A Resume repeats a write that failed: the spool file gets the same bytes
// at the same place, and the command only what it has not taken yet.
void CommandPrinter::write(std::string_view bytes) {
  // A write after a failed end of run: the operator gave that run up.
  if (std::exchange(endFailed_, false)) dropRun();
  if (!spool_) spool_.emplace();
  spool_->writeAt(kept_, bytes);
  if (!job_) startJob();
  feed(bytes);
  kept_ += bytes.size();
}

void CommandPrinter::endRun() {
  if (!spool_ && !job_) {
    endFailed_ = false;
    return;
  }
  endFailed_ = true;
  if (!job_) startJob();
  feedKept();
  if (!finishJob()) throw Failure(errors::deviceIoError, "printing through", words_.front());
  dropRun();
  endFailed_ = false;
}

void CommandPrinter::abandonRun() {
  dropRun();
  endFailed_ = false;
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
    if (got == 0) throw Failure(errors::deviceIoError, "printing through", words_.front());
    send(std::string_view(chunk.data(), got));
  }
}

void CommandPrinter::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto done = ::write(job_->input.get(), bytes.data(), bytes.size());
    if (done >= 0) {
      job_->fed += static_cast<std::uint64_t>(done);
      bytes.remove_prefix(static_cast<std::size_t>(done));
    } else if (errno == EINTR) {
      throwIfStopSignalled();
    } else if (errno == EAGAIN) {
      if (waitForDescriptor(job_->input.get(), POLLOUT, timeout_) == Readiness::timedOut) {
        throw Failure(errors::printerTimeout, "printing through", words_.front());
      }
    } else {
      job_.reset();
      throw Failure(errors::deviceIoError, "printing through", words_.front());
    }
  }
}

// A time-out keeps the command, so that Resume waits for it again.
bool CommandPrinter::finishJob() {
  job_->input.reset();
  const auto exited = job_->process->waitForExit(timeout_);
  if (!exited) throw Failure(errors::printerTimeout, "waiting for", words_.front());
  job_.reset();
  return *exited;
}

}  // namespace quillon
