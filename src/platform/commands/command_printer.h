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

// The command taking a print run: its standard input, the spool file read
// from its start, and the process. The offset of that input tells how far
// the command has read; a job that goes away ends the process.
struct SpoolerJob {
  UniqueFd input;
  std::optional<ChildProcess> process;
  std::uint64_t taken = 0;  // the furthest the command has read
};

// A printer that hands each print run to a command, started without a shell.
// The run's bytes are kept whole in a spool file first, and the command is
// started only once the run is complete, with that file as its standard
// input: it never sees an end of input that is not the run's end, whatever
// becomes of the program (a SIGKILL, an out-of-memory kill), and a run whose
// command failed is handed complete to a fresh command when the operator
// resumes. The run is printed once the command has read all of it and
// exited with status 0; one that exits (with any status) before it has read
// the whole run, or closes its input early, has failed (57). A command that
// takes no bytes for the time-out, or does not exit within it once it has
// read its whole input, is a printer time-out (24): Resume waits again; a
// run given up ends the command and is dropped. A failure of the command
// carries the last line of its error output.
class CommandPrinter : public Printer {
 public:
  // The program and its arguments; the program is looked up in PATH.
  // `doing` is what the error report says the failing step did through
  // the command ("printing through lp").
  explicit CommandPrinter(std::vector<std::string> words,
                          std::chrono::milliseconds timeout = defaultOutputTimeout,
                          std::string doing = "printing through");

  // Throws Failure 68 at a run's first byte when the command cannot be
  // found, so that a run is not made for nothing.
  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override;
  void watchWaits(WaitWatcher* watcher) override;

 private:
  // The file the command runs.
  std::string program() const;
  void startJob();
  // Waits for the command to read the run and exit; throws its failure.
  void awaitJob();
  // Whether the command has read further since the last look.
  bool readFurther();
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
