#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/printer.h"

namespace quillon {

// A printer whose bytes are appended to a file or device, opened at the
// first byte of a print run and closed at its end.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void write(std::string_view bytes) override;
  void endRun() override;

 private:
  std::string path_;
  int fd_ = -1;
};

// A printer that hands each print run to a command, started without a shell
// at the first byte of the run, as the command's standard input. The run's
// bytes are kept until the command has ended well, so a run whose command
// failed is handed complete to a fresh command when the operator resumes.
class CommandPrinter : public Printer {
 public:
  // The program and its arguments; the program is looked up in PATH.
  explicit CommandPrinter(std::vector<std::string> words);
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  void write(std::string_view bytes) override;
  void endRun() override;

 private:
  void startJob();
  void feed(std::string_view bytes);
  // Closes the command's input and waits for it; whether it ended well.
  bool stopJob();

  std::vector<std::string> words_;
  std::string run_;  // the bytes of this run taken so far
  pid_t child_ = -1;
  int input_ = -1;
  bool endFailed_ = false;
};

// The words of a command line split at blanks and tabs; no quoting.
std::vector<std::string> commandWords(std::string_view command);

// The printer a setting of QUILLON_PRINTER names: none or empty, the file
// "LPT1.PRN" in the current directory; "|command words", a command that
// takes each run; anything else, the path of a file or device to append to.
std::unique_ptr<Printer> printerSinkFor(const std::optional<std::string>& setting);

// The printer of the running program, chosen by QUILLON_PRINTER.
std::unique_ptr<Printer> makePrinterSink();

}  // namespace quillon
