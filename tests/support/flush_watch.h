#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/posix_file_system.h"
#include "ui/memory_console.h"

namespace quillon::testing {

// The entries of a folder: each name with the file it names (its inode), so
// that a rename over a name is a change as much as a create or a removal.
using FolderEntries = std::map<std::string, ino_t>;
FolderEntries entriesOf(const std::filesystem::path& folder);

// The program's own file system on a folder, noting the folder's entries
// at every flush of the folder: after a power loss the folder holds what it
// held at its last flush.
class FlushWatchingFileSystem : public PosixFileSystem {
 public:
  explicit FlushWatchingFileSystem(const std::filesystem::path& folder)
      : PosixFileSystem(folder), folder_(folder), flushed_(entriesOf(folder)) {}

  // The entries as the last flush left them on the disk (at first, as the
  // folder was found, or when the test last called `folderAsFound`).
  const FolderEntries& flushed() const { return flushed_; }
  // Takes the folder as it stands now as flushed: what the test wrote.
  void folderAsFound() { flushed_ = entriesOf(folder_); }
  int flushes() const { return flushes_; }
  // The `nth` flush from now on fails with the error number, as a disk
  // fault would.
  void failFlush(int nth, int errorNumber) {
    failingFlush_ = flushes_ + nth;
    failing_ = errorNumber;
  }

 protected:
  void syncFolder() const override;

 private:
  std::filesystem::path folder_;
  mutable FolderEntries flushed_;
  mutable int flushes_ = 0;  // tried, failed ones included
  int failingFlush_ = 0;
  int failing_ = 0;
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
