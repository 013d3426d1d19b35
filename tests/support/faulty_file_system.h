#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/file_system.h"

namespace quillon::testing {

// The operations of the platform layer at which a test can inject a fault.
// A read from an offset counts as a read.
enum class FileOperation {
  openForReading,
  openForWriting,
  openForAppending,
  read,
  write,
  sync,
  truncate,
  close,
  remove,
  rename,
  list,
  freeBytes,
  lockFolder,
  flushFolder,
};

// A file system that passes every operation to a real one, except those a
// test has told to fail. A fault is given by operation, error number, which
// call of that operation fails first (1 = the next one) and how many calls
// in a row fail. A failing write may first write part of its bytes, as a
// full disk does.
class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real) : real_(real) {}

  void failAt(FileOperation operation, int errorNumber, int occurrence = 1, int times = 1);
  // Failing writes write this many bytes before they fail.
  void writePartially(std::size_t bytes) { partialWrite_ = bytes; }
  void clearFaults() { faults_.clear(); }
  // How many calls of an operation were made so far.
  int calls(FileOperation operation) const;

  std::unique_ptr<InputFile> openForReading(const std::string& name) override;
  std::unique_ptr<OutputFile> openForWriting(const std::string& name) override;
  std::unique_ptr<OutputFile> openForAppending(const std::string& name) override;
  void remove(const std::string& name) override;
  void rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& pattern) override;
  std::uint64_t freeBytes() override;
  std::unique_ptr<FolderLock> lockFolder() override;
  void flushFolder() override;

  // Counts a call and throws if a fault is due, naming the operation and
  // the file as the real file system does; used by the file wrappers.
  void check(FileOperation operation, const std::string& name);
  std::size_t partialWrite() const { return partialWrite_; }

 private:
  struct Fault {
    int errorNumber;
    int firstCall;
    int lastCall;
  };
  FileSystem& real_;
  std::map<FileOperation, int> calls_;
  std::multimap<FileOperation, Fault> faults_;
  std::size_t partialWrite_ = 0;
};

}  // namespace quillon::testing
