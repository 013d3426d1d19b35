#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/file_system.h"

namespace quillon::testing {

// A file system that hands every operation to another one; a test double
// overrides only the operations it watches or changes.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& real) : real_(real) {}

  std::unique_ptr<InputFile> openForReading(const std::string& name) override {
    return real_.openForReading(name);
  }
  std::unique_ptr<OutputFile> openForWriting(const std::string& name) override {
    return real_.openForWriting(name);
  }
  std::unique_ptr<OutputFile> openForAppending(const std::string& name) override {
    return real_.openForAppending(name);
  }
  void remove(const std::string& name) override { real_.remove(name); }
  void rename(const std::string& from, const std::string& to) override { real_.rename(from, to); }
  std::vector<std::string> list(const std::string& pattern) override { return real_.list(pattern); }
  std::uint64_t freeBytes() override { return real_.freeBytes(); }
  std::unique_ptr<FolderLock> lockFolder() override { return real_.lockFolder(); }
  void flushFolder() override { real_.flushFolder(); }

 protected:
  FileSystem& real_;
};

}  // namespace quillon::testing
