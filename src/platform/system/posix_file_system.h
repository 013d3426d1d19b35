#pragma once

#include <filesystem>

#include "core/file_system.h"
#include "platform/system/folder_calls.h"

namespace quillon {

// The file in the folder that a copy of the program locks while it changes
// files there. It is created when missing and never removed.
inline constexpr const char* folderLockFileName = "QUILLON.LCK";

// The file system of the running program: the files of one folder, the
// current directory unless a test names another. Names that would leave the
// folder are refused as bad file names. Every change of the folder's entries
// (a create, a rename, a removal) is flushed to the disk before the
// operation returns.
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
  void flushFolder() override;

 private:
  std::string pathOf(const std::string& name) const;
  // Writes the folder's entries to the disk, through `calls_`.
  void syncFolder() const;
  // An entry of the folder has changed: flushes it now.
  void entriesChanged();
  // Flushes what changed as far as the folder lets, when a fault of the
  // operation itself is what will be reported.
  void flushAfterFault() noexcept;
  // Gives the new file `from` the mode and group of the file `to` that it
  // is about to replace.
  void takeModeOf(const std::string& to, const std::string& from) const;
  int openLockFile();

  std::filesystem::path folder_;
  SystemFolderCalls systemCalls_;
  FolderCalls& calls_;
  // An entry changed and its flush has not yet succeeded.
  bool folderUnflushed_ = false;
};

}  // namespace quillon
