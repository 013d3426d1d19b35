#include "platform/print/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/failure.h"
#include "platform/system/system_errors.h"

namespace quillon {

namespace {

// A fault while printing is an I/O error unless the disk holding the file is
// full.
[[noreturn]] void failWrite(int systemError, const std::string& path) {
  throw Failure(diskFullOr(systemError, errors::deviceIoError), "writing", path);
}

struct Timeout {};

}  // namespace

FilePrinter::FilePrinter(std::string path, std::chrono::milliseconds timeout)
    : FilePrinter(std::move(path), timeout, systemCalls_) {}

FilePrinter::FilePrinter(std::string path, std::chrono::milliseconds timeout, FolderCalls& calls)
    : path_(std::move(path)), timeout_(timeout), calls_(calls) {
  ignoreBrokenPipes();
}

// Opened without waiting, so a named pipe nobody reads is unavailable
// instead of a hang; it stays non-blocking, so a device that stops taking
// bytes is a wait that a time-out and a stop signal end. A file that is
// not there is made, and whether this open made it is known.
void FilePrinter::open() {
  constexpr int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  for (int tries = 0; tries < 2 && !fd_; ++tries) {
    fd_.reset(::open(path_.c_str(), flags));
    if (fd_ || errno != ENOENT) break;
    fd_.reset(::open(path_.c_str(), flags | O_CREAT | O_EXCL, 0666));
    if (fd_) folderUnflushed_ = true;
    if (!fd_ && errno != EEXIST) break;  // else another program made it meanwhile
  }
  if (!fd_) throw Failure(errors::deviceUnavailable, "opening", path_);
  if (folderUnflushed_) flushTheFolder();
}

// A flush that fails is tried again by Resume, which opens the file again.
void FilePrinter::flushTheFolder() {
  const std::size_t slash = path_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
  const UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd || retryInterrupted([&] { return calls_.flush(folderFd.get()); }) < 0) {
    const int systemError = errno;
    fd_.reset();
    throw Failure(diskFullOr(systemError, errors::deviceIoError), "flushing the folder of", path_);
  }
  folderUnflushed_ = false;
}

void FilePrinter::write(std::string_view bytes) {
  throwIfStopSignalled();
  handOverSince_ = OutputWait::Clock::now();
  if (!fd_) open();
  struct stat before {};
  const bool isFile = ::fstat(fd_.get(), &before) == 0 && S_ISREG(before.st_mode);
  std::size_t taken = std::exchange(resumeAt_, 0);
  try {
    writeAll(bytes, taken);
  } catch (const Timeout&) {
    resumeAt_ = taken;
    throw Failure(errors::printerTimeout, "writing", path_);
  } catch (...) {
    // A file keeps nothing of a block that failed; a device cannot give
    // bytes back.
    if (isFile && taken > 0 && ::ftruncate(fd_.get(), before.st_size) < 0) {
      // The file keeps the part; nothing better can be done here.
    }
    fd_.reset();
    throw;
  }
}

void FilePrinter::writeAll(std::string_view bytes, std::size_t& taken) {
  while (taken < bytes.size()) {
    const auto done = ::write(fd_.get(), bytes.data() + taken, bytes.size() - taken);
    if (done >= 0) {
      taken += static_cast<std::size_t>(done);
    } else if (errno == EINTR) {
      throwIfStopSignalled();
    } else if (errno == EAGAIN) {
      const WaitTerms terms{path_, timeout_, watcher_, handOverSince_, {}};
      if (waitToWrite(fd_.get(), terms) == Readiness::timedOut) throw Timeout{};
    } else {
      failWrite(errno, path_);
    }
  }
}

void FilePrinter::endRun() {
  resumeAt_ = 0;
  const int fd = fd_.release();
  if (fd >= 0 && ::close(fd) < 0 && errno != EINTR) failWrite(errno, path_);
}

void FilePrinter::abandonRun() {
  resumeAt_ = 0;
  fd_.reset();
}

void FilePrinter::watchWaits(WaitWatcher* watcher) {
  watcher_ = watcher;
}

}  // namespace quillon
