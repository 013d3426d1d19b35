#pragma once

#include <memory>
#include <string>

#include "files/platform.h"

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

// The printer of the running program: "LPT1.PRN" in the current directory.
std::unique_ptr<Printer> makePrinterSink();

}  // namespace quillon
