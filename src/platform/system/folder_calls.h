#pragma once

#include <dirent.h>

namespace quillon {

// The system calls that PosixFileSystem makes on the folder itself: reading
// its entries and flushing them to the disk. They pass through here so that
// a test can watch every flush of the folder, or make a listing fail part
// way; each behaves as the system call it stands for, errno included.
class FolderCalls {
 public:
  virtual ~FolderCalls() = default;
  // readdir: the next entry; nullptr at the end, and also on a fault, which
  // sets errno.
  virtual const dirent* readEntry(DIR* folder) = 0;
  // fsync of the open folder: 0, or -1 with errno set.
  virtual int flush(int folderFd) = 0;
};

// The calls themselves.
class SystemFolderCalls : public FolderCalls {
 public:
  const dirent* readEntry(DIR* folder) override;
  int flush(int folderFd) override;
};

}  // namespace quillon
