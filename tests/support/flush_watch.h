#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/system/posix_file_system.h"
#include "ui/memory_console.h"

namespace quillon::testing {

// The entries of a folder: each name with the file it names (its inode), so
// that a rename over a name is a change as much as a create or a removal.
using FolderEntries = std::map<std::string, ino_t>;
FolderEntries entriesOf(const std::filesystem::path& folder);

// The flushes of a folder, noting the folder's entries at each: after a
// power loss the folder holds what it held at its last flush.
class FlushWatchingCalls : public FolderCalls {
 public:
  explicit FlushWatchingCalls(const std::filesystem::path& folder)
      : folder_(folder), flushed_(entriesOf(folder)) {}

  // The entries as the last flush left them on the disk (at first, as the
  // folder was found, or when the test last called `folderAsFound`).
  const FolderEntries& flushed() const { return flushed_; }
  // Takes the folder as it stands now as flushed: what the test wrote.
  void folderAsFound() { flushed_ = entriesOf(folder_); }
  int flushes() const { return flushes_; }
  // The `nth` flush from now on fails with the system error, as a disk
  // fault would.
  void failFlush(int nth, int systemError) {
    failingFlush_ = flushes_ + nth;
    failing_ = systemError;
  }

  const dirent* readEntry(DIR* folder) override { return system_.readEntry(folder); }
  int flush(int folderFd) override;

 private:
  std::filesystem::path folder_;
  SystemFolderCalls system_;
  FolderEntries flushed_;
  int flushes_ = 0;  // tried, failed ones included
  int failingFlush_ = 0;
  int failing_ = 0;
};

// The program's own file system on a folder, its flushes watched.
class FlushWatchingFileSystem : private FlushWatchingCalls, public PosixFileSystem {
 public:
  explicit FlushWatchingFileSystem(const std::filesystem::path& folder)
      : FlushWatchingCalls(folder), PosixFileSystem(folder, *this) {}

  using FlushWatchingCalls::failFlush;
  using FlushWatchingCalls::flushed;
  using FlushWatchingCalls::flushes;
  using FlushWatchingCalls::folderAsFound;
};

// A console that, whenever the program waits for a key, notes each entry of
// the folder that differs from what its last flush left on the disk.
class FlushCheckingConsole : public MemoryConsole {
 public:
  explicit FlushCheckingConsole(const FlushWatchingFileSystem& files, std::filesystem::path folder)
      : files_(files), folder_(std::move(folder)) {}

  Key waitKey() override {
    check();
    return MemoryConsole::waitKey();
  }
  std::optional<Key> pollKey() override {
    check();
    return MemoryConsole::pollKey();
  }

  // One line for each wait that found the folder unflushed: the entries
  // that differ and the screen's message rows.
  std::vector<std::string> unflushed;

 private:
  void check();

  const FlushWatchingFileSystem& files_;
  std::filesystem::path folder_;
};

}  // namespace quillon::testing
