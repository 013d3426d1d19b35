#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/printer.h"
#include "print/child_process.h"
#include "print/printer_wait.h"
#include "print/spool_file.h"
#include "print/unique_fd.h"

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
// operator resumes. A command that takes no bytes, or does not exit once its
// input is closed, within the time-out is a printer time-out (24): Resume
// waits again; a run given up ends the command and is dropped.
class CommandPrinter : public Printer {
 public:
  // The program and its arguments; the program is looked up in PATH.
  explicit CommandPrinter(std::vector<std::string> words,
                          std::chrono::milliseconds timeout = defaultPrinterTimeout);

  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override;

 private:
  void startJob();
  // Hands the command the run's bytes up to the end of `bytes`, which stand
  // at `kept_` in the run: first what the spool file holds that the command
  // has not taken (a fresh command after a failure), then `bytes`.
  void feed(std::string_view bytes);
  void send(std::string_view bytes);
  void feedKept();
  // Closes the command's input and waits for its exit; whether it ended well.
  bool finishJob();
  void dropRun();

  std::vector<std::string> words_;
  std::chrono::milliseconds timeout_;
  std::optional<SpoolFile> spool_;
  std::uint64_t kept_ = 0;  // the bytes of this run the spool file holds
  std::optional<SpoolerJob> job_;
  bool endFailed_ = false;
};

}  // namespace quillon
