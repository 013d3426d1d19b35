#pragma once

#include <string>
#include <vector>

#include "platform/system/folder_calls.h"
#include "support/temp_folder.h"

namespace quillon::testing {

// The real calls on a test's folder, watched: every flush of the folder is
// noted with the names the folder held at that moment, and a read of the
// folder's entries can be made to fail as a failing disk does.
class WatchedFolderCalls : public FolderCalls {
 public:
  explicit WatchedFolderCalls(const TempFolder& folder) : folder_(folder) {}

  // The folder's names (TempFolder::names) at each flush, in order.
  std::vector<std::string> flushes;

  // The n-th read of an entry from now on (1 = the next one) fails with the
  // system error `error`; the reads after it succeed again.
  void failRead(int n, int error);
  // How many entries were read so far.
  int reads() const { return reads_; }
  // Every lock of the lock file from now on fails with the system error, as
  // on a file system without locks (ENOLCK).
  void failLocks(int error) { lockError_ = error; }

  const dirent* readEntry(DIR* folder) override;
  int flush(int folderFd) override;
  int lockRange(int fd, struct flock* range) override;

 private:
  const TempFolder& folder_;
  SystemFolderCalls system_;
  int reads_ = 0;
  int failingRead_ = 0;
  int error_ = 0;
  int lockError_ = 0;
};

}  // namespace quillon::testing
