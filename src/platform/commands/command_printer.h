#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/printer.h"
#include "platform/commands/child_process.h"
#include "platform/commands/output_wait.h"
#include "platform/commands/spool_file.h"
#include "platform/system/unique_fd.h"

namespace quillon {

// The command taking a print run: the write end of its input, the process,
// and how many bytes of the run it has taken. A job that goes away ends the
// process before it closes the input, so a run given up never reaches the
// command as a finished job.
struct SpoolerJob {
  UniqueFd input;
  std::optional<ChildProcess> process;
  std::uint64_t fed = 0;
};

// A printer that hands each print run to a command, started without a shell
// at the first byte of the run, as the command's standard input. The run's
// bytes are kept in a spool file until the command has ended well, so a run
// whose command failed is handed complete to a fresh command when the
// operator resumes. A command that takes no bytes for the time-out, or does
// not exit within it once it has read its whole input, is a printer time-out
// (24): Resume waits again; a run given up ends the command and is dropped.
// A failure of the command carries the last line of its error output.
class CommandPrinter : public Printer {
 public:
  // The program and its arguments; the program is looked up in PATH.
  // `doing` is what the error report says the failing step did through
  // the command ("printing through lp").
  explicit CommandPrinter(std::vector<std::string> words,
                          std::chrono::milliseconds timeout = defaultOutputTimeout,
                          std::string doing = "printing through");

  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override;
  void watchWaits(WaitWatcher* watcher) override;

 private:
  void startJob();
  // Hands the command the run's bytes up to the end of `bytes`, which stand
  // at `kept_` in the run: first what the spool file holds that the command
  // has not taken (a fresh command after a failure), then `bytes`.
  void feed(std::string_view bytes);
  void send(std::string_view bytes);
  void feedKept();
  // Closes the command's input once it has read it all and waits for its
  // exit; whether it ended well.
  bool finishJob();
  void dropRun();
  // The terms of a wait of this hand-over.
  WaitTerms terms();
  // Throws the failure of the command, with what it said on its standard
  // error; a failure other than a time-out ends the job.
  [[noreturn]] void fail(int number, const std::string& doing);

  std::vector<std::string> words_;
  std::chrono::milliseconds timeout_;
  std::string doing_;
  std::optional<SpoolFile> spool_;
  std::uint64_t kept_ = 0;  // the bytes of this run the spool file holds
  std::optional<SpoolerJob> job_;
  WaitWatcher* watcher_ = nullptr;
  OutputWait::Clock::time_point handOverSince_;
};

}  // namespace quillon
