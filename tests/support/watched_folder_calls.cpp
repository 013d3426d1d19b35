#include "support/watched_folder_calls.h"

#include <cerrno>

namespace quillon::testing {

void WatchedFolderCalls::failRead(int n, int error) {
  failingRead_ = reads_ + n;
  error_ = error;
}

const dirent* WatchedFolderCalls::readEntry(DIR* folder) {
  if (++reads_ == failingRead_) {
    errno = error_;
    return nullptr;
  }
  return system_.readEntry(folder);
}

int WatchedFolderCalls::flush(int folderFd) {
  flushes.push_back(folder_.names());
  return system_.flush(folderFd);
}

int WatchedFolderCalls::lockRange(int fd, struct flock* range) {
  if (lockError_ == 0) return system_.lockRange(fd, range);
  errno = lockError_;
  return -1;
}

}  // namespace quillon::testing
