#include "print/printer_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "shell/failure.h"

namespace quillon {

namespace {

// A printer that cannot be reached is unavailable; a fault while printing is
// an I/O error unless the disk holding the file is full.
[[noreturn]] void failWrite(int systemError) {
  throw Failure(systemError == ENOSPC || systemError == EDQUOT ? errors::diskFull
                                                               : errors::deviceIoError);
}

}  // namespace

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinter::write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw Failure(errors::deviceUnavailable, path_);
  }
  while (!bytes.empty()) {
    const auto done = ::write(fd_, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      failWrite(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

void FilePrinter::endRun() {
  const int fd = std::exchange(fd_, -1);
  if (fd >= 0 && ::close(fd) < 0 && errno != EINTR) failWrite(errno);
}

std::unique_ptr<Printer> makePrinterSink() {
  return std::make_unique<FilePrinter>("LPT1.PRN");
}

}  // namespace quillon
