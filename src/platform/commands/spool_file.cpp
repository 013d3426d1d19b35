/*
 * Keeps a print run's bytes in an unnamed temporary file, reached by explicit offsets. Writing and
 * reading back use pwrite and pread, which neither use nor move the descriptor's own offset, so a
 * reader handed out earlier keeps its place. System errors become Failure naming the temporary
 * folder.
 */
#include "platform/commands/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/failure.h"
#include "platform/system/system_errors.h"
#include "platform/system/unnamed_file.h"

namespace quillon {

SpoolFile::SpoolFile() : fd_(createUnnamedFile(temporaryFolder())) {
  if (!fd_) {
    // Saved first, since the calls below may change errno.
    const int systemError = errno;
    throw Failure(diskFullOr(systemError, errors::deviceUnavailable), "creating a spool file in",
                  temporaryFolder());
  }
}

void SpoolFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  // pwrite may take only part of the bytes; the loop goes on with the rest, and empty input writes
  // nothing.
  while (!bytes.empty()) {
    const auto done = retryInterrupted([&] {
      return ::pwrite(fd_.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    });
    if (done < 0) {
      throw Failure(diskFullOr(errno, errors::deviceIoError), "writing the spool file in",
                    temporaryFolder());
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
    offset += static_cast<std::uint64_t>(done);
  }
}

// A file without a name is opened again through /proc, read-only; without
// /proc the one open file is shared, its offset unused by the writes.
UniqueFd SpoolFile::reader() const {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  UniqueFd fd(::open(self.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) fd.reset(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
  // A duplicate shares its offset with earlier duplicates, so it must be put back to the start.
  if (!fd || ::lseek(fd.get(), 0, SEEK_SET) < 0) {
    throw Failure(errors::deviceUnavailable, "reading the spool file in", temporaryFolder());
  }
  return fd;
}

std::size_t SpoolFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) const {
  std::size_t got = 0;
  while (got < size) {
    const auto done = retryInterrupted([&] {
      return ::pread(fd_.get(), buffer + got, size - got, static_cast<off_t>(offset + got));
    });
    if (done < 0) {
      throw Failure(diskFullOr(errno, errors::deviceIoError), "reading the spool file in",
                    temporaryFolder());
    }
    // Zero means the end of the file: the caller gets a short count, not an error.
    if (done == 0) break;
    got += static_cast<std::size_t>(done);
  }
  return got;
}

}  // namespace quillon
