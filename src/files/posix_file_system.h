#pragma once

#include <filesystem>

#include "core/clock.h"
#include "core/file_system.h"
#include "files/folder_calls.h"

namespace quillon {

// Maps an operating system error (errno) onto the program's error numbers.
int errorNumberFor(int systemError);

// The file system of the running program: the files of one folder, the
// current directory unless a test names another. Names that would leave the
// folder are refused as bad file names.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::filesystem::path folder = ".");
  // The folder's entries are read and flushed through `calls`, which must
  // outlive this file system.
  PosixFileSystem(std::filesystem::path folder, FolderCalls& calls);
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  std::unique_ptr<InputFile> openForReading(const std::string& name) override;
  std::unique_ptr<OutputFile> openForWriting(const std::string& name) override;
  std::unique_ptr<OutputFile> openForAppending(const std::string& name) override;
  void remove(const std::string& name) override;
  void rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& pattern) override;
  std::uint64_t freeBytes() override;
  std::unique_ptr<FolderLock> lockFolder() override;

 private:
  std::string pathOf(const std::string& name) const;
  void syncFolder() const;

  std::filesystem::path folder_;
  SystemFolderCalls systemCalls_;
  FolderCalls& calls_;
};

// The local date and time of the machine.
class SystemClock : public Clock {
 public:
  DateTime now() override;
};

}  // namespace quillon
