#include "platform/commands/command_printer.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "core/failure.h"
#include "platform/commands/command_path.h"

namespace quillon {

namespace {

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
    : words_(std::move(words)), timeout_(timeout), doing_(std::move(doing)) {}

// A Resume repeats a write that failed: the spool file gets the same bytes
// at the same place. Nothing reaches the command yet.
void CommandPrinter::write(std::string_view bytes) {
  throwIfStopSignalled();
  if (!spool_) {
    program();
    spool_.emplace();
  }
  spool_->writeAt(kept_, bytes);
  kept_ += bytes.size();
}

void CommandPrinter::endRun() {
  if (!spool_) return;
  handOverSince_ = OutputWait::Clock::now();
  if (!job_) startJob();
  awaitJob();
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

std::string CommandPrinter::program() const {
  if (words_.empty()) throw Failure(errors::deviceUnavailable, "starting the printer command", "");
  const auto program = commandFile(words_.front(), std::getenv("PATH"));
  if (!program || ::access(program->c_str(), X_OK) != 0) {
    throw Failure(errors::deviceUnavailable, "starting", words_.front());
  }
  return *program;
}

// The whole run is there: the command gets it from its start. After a stop
// signal no command is started.
void CommandPrinter::startJob() {
  const std::string file = program();
  throwIfStopSignalled();
  UniqueFd input = spool_->reader();
  job_.emplace();
  job_->input = std::move(input);
  try {
    job_->process.emplace(file, words_, job_->input.get());
  } catch (...) {
    job_.reset();
    throw;
  }
}

bool CommandPrinter::readFurther() {
  const off_t at = ::lseek(job_->input.get(), 0, SEEK_CUR);
  if (at < 0 || static_cast<std::uint64_t>(at) <= job_->taken) return false;
  job_->taken = static_cast<std::uint64_t>(at);
  return true;
}

// The time-out counts from the last byte the command took, and once it has
// read the whole run it has the whole time-out to finish its job. A time-out
// keeps the command, so that Resume waits for it again.
void CommandPrinter::awaitJob() {
  const auto exited = job_->process->waitForExit(terms(), [this] { return readFurther(); });
  readFurther();
  if (!exited) fail(errors::printerTimeout, job_->taken < kept_ ? doing_ : "waiting for");
  if (!*exited || job_->taken < kept_) fail(errors::deviceIoError, doing_);
}

WaitTerms CommandPrinter::terms() {
  return WaitTerms{words_.front(), timeout_, watcher_, handOverSince_, {}};
}

void CommandPrinter::fail(int number, const std::string& doing) {
  Failure failure(number, doing, words_.front());
  if (job_ && job_->process) {
    std::string said = complaintAfterName(job_->process->lastErrorLine(), words_.front());
    if (said.empty() && number == errors::deviceIoError && job_->taken < kept_) {
      said = "read " + std::to_string(job_->taken) + " of " + std::to_string(kept_) + " bytes";
    }
    failure = failure.saying(said).complaining(job_->process->lastErrorLines());
  }
  if (number == errors::deviceIoError) job_.reset();
  throw failure;
}

}  // namespace quillon
