#include "support/faulty_file_system.h"

#include "core/failure.h"

namespace quillon::testing {

namespace {

// What the real file system says it was doing when an operation failed.
const char* doingOf(FileOperation operation) {
  switch (operation) {
    case FileOperation::openForReading:
      return "opening";
    case FileOperation::openForWriting:
      return "creating";
    case FileOperation::openForAppending:
      return "appending to";
    case FileOperation::read:
      return "reading";
    case FileOperation::write:
      return "writing";
    case FileOperation::sync:
      return "flushing";
    case FileOperation::truncate:
      return "cutting back";
    case FileOperation::close:
      return "closing";
    case FileOperation::remove:
      return "deleting";
    case FileOperation::rename:
      return "renaming";
    case FileOperation::list:
      return "listing";
    case FileOperation::freeBytes:
      return "measuring the free space";
    case FileOperation::lockFolder:
      return "";  // as the real lock: the change it is taken for names the step
    case FileOperation::flushFolder:
      return "flushing the folder";
  }
  return "";
}

class FaultyInputFile : public InputFile {
 public:
  FaultyInputFile(FaultyFileSystem& owner, std::unique_ptr<InputFile> real, std::string name)
      : owner_(owner), real_(std::move(real)), name_(std::move(name)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    owner_.check(FileOperation::read, name_);
    return real_->read(buffer, size);
  }
  std::uint64_t size() override { return real_->size(); }
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    owner_.check(FileOperation::read, name_);
    return real_->readAt(offset, buffer, size);
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<InputFile> real_;
  std::string name_;
};

class FaultyOutputFile : public OutputFile {
 public:
  FaultyOutputFile(FaultyFileSystem& owner, std::unique_ptr<OutputFile> real, std::string name)
      : owner_(owner), real_(std::move(real)), name_(std::move(name)) {}
  void write(std::string_view bytes) override {
    try {
      owner_.check(FileOperation::write, name_);
    } catch (const Failure&) {
      real_->write(bytes.substr(0, std::min(bytes.size(), owner_.partialWrite())));
      throw;
    }
    real_->write(bytes);
  }
  void sync() override {
    owner_.check(FileOperation::sync, name_);
    real_->sync();
  }
  std::uint64_t size() override { return real_->size(); }
  void truncate(std::uint64_t size) override {
    owner_.check(FileOperation::truncate, name_);
    real_->truncate(size);
  }
  void close() override {
    owner_.check(FileOperation::close, name_);
    real_->close();
  }
  bool created() const override { return real_->created(); }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<OutputFile> real_;
  std::string name_;
};

}  // namespace

void FaultyFileSystem::failAt(FileOperation operation, int errorNumber, int occurrence, int times) {
  const int next = calls_[operation] + occurrence;
  faults_.emplace(operation, Fault{errorNumber, next, next + times - 1});
}

int FaultyFileSystem::calls(FileOperation operation) const {
  const auto found = calls_.find(operation);
  return found == calls_.end() ? 0 : found->second;
}

void FaultyFileSystem::check(FileOperation operation, const std::string& name) {
  const int call = ++calls_[operation];
  const auto [first, last] = faults_.equal_range(operation);
  for (auto fault = first; fault != last; ++fault) {
    if (call >= fault->second.firstCall && call <= fault->second.lastCall) {
      throw Failure(fault->second.errorNumber, doingOf(operation), name);
    }
  }
}

std::unique_ptr<InputFile> FaultyFileSystem::openForReading(const std::string& name) {
  check(FileOperation::openForReading, name);
  return std::make_unique<FaultyInputFile>(*this, real_.openForReading(name), name);
}

std::unique_ptr<OutputFile> FaultyFileSystem::openForWriting(const std::string& name) {
  check(FileOperation::openForWriting, name);
  return std::make_unique<FaultyOutputFile>(*this, real_.openForWriting(name), name);
}

std::unique_ptr<OutputFile> FaultyFileSystem::openForAppending(const std::string& name) {
  check(FileOperation::openForAppending, name);
  return std::make_unique<FaultyOutputFile>(*this, real_.openForAppending(name), name);
}

void FaultyFileSystem::remove(const std::string& name) {
  check(FileOperation::remove, name);
  real_.remove(name);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  check(FileOperation::rename, from);
  real_.rename(from, to);
}

std::vector<std::string> FaultyFileSystem::list(const std::string& pattern) {
  check(FileOperation::list, pattern);
  return real_.list(pattern);
}

std::uint64_t FaultyFileSystem::freeBytes() {
  check(FileOperation::freeBytes, "");
  return real_.freeBytes();
}

std::unique_ptr<FolderLock> FaultyFileSystem::lockFolder() {
  check(FileOperation::lockFolder, "");
  return real_.lockFolder();
}

void FaultyFileSystem::flushFolder() {
  check(FileOperation::flushFolder, "");
  real_.flushFolder();
}

}  // namespace quillon::testing
