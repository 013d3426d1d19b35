#pragma once

#include <dirent.h>
#include <fcntl.h>

namespace quillon {

// The system calls that PosixFileSystem makes on the folder itself: reading
// its entries, flushing them to the disk and locking the folder's lock
// file. They pass through here so that a test can watch every flush of the
// folder, make a listing fail part way or stand for a file system without
// locks; each behaves as the system call it stands for, errno included.
class FolderCalls {
 public:
  virtual ~FolderCalls() = default;
  // readdir: the next entry; nullptr at the end, and also on a fault, which
  // sets errno.
  virtual const dirent* readEntry(DIR* folder) = 0;
  // fsync of the open folder: 0, or -1 with errno set.
  virtual int flush(int folderFd) = 0;
  // fcntl F_OFD_SETLK on the open lock file: 0, or -1 with errno set.
  virtual int lockRange(int fd, struct flock* range) { return ::fcntl(fd, F_OFD_SETLK, range); }
};

// The calls themselves.
class SystemFolderCalls : public FolderCalls {
 public:
  const dirent* readEntry(DIR* folder) override;
  int flush(int folderFd) override;
};

}  // namespace quillon
