// What the fuzz targets share: files in memory and a context whose console
// has no keys, so an unexpected error screen ends the run as a finding.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/context.h"
#include "core/failure.h"
#include "core/file_system.h"
#include "core/printer.h"
#include "files/name_pattern.h"
#include "shell/error_screen.h"
#include "ui/memory_console.h"

namespace quillon::fuzzing {

// Stops the run with a finding.
inline void require(bool condition) {
  if (!condition) std::abort();
}

class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count = readAt(position_, buffer, size);
    position_ += count;
    return count;
  }
  std::uint64_t size() override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    if (offset >= bytes_.size()) return 0;
    const auto at = static_cast<std::size_t>(offset);
    std::size_t count = bytes_.size() - at;
    if (count > size) count = size;
    if (count > chunk_) count = chunk_;
    std::memcpy(buffer, bytes_.data() + at, count);
    return count;
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

class MemoryOutputFile : public OutputFile {
 public:
  MemoryOutputFile(std::string& bytes, bool created) : bytes_(bytes), created_(created) {}
  void write(std::string_view bytes) override { bytes_ += bytes; }
  void sync() override {}
  std::uint64_t size() override { return bytes_.size(); }
  void truncate(std::uint64_t size) override { bytes_.resize(size); }
  void close() override {}
  bool created() const override { return created_; }

 private:
  std::string& bytes_;
  bool created_;
};

// One copy of the program in memory: nothing to wait for.
class MemoryFolderLock : public FolderLock {};

// The files of one folder, in memory. Reads deliver at most `chunk` bytes at
// a time, so a target can move the buffer boundaries.
class MemoryFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(const std::string& name) override {
    const auto found = files.find(name);
    if (found == files.end()) throw Failure(errors::fileNotFound, name);
    return std::make_unique<MemoryInputFile>(found->second, chunk);
  }
  std::unique_ptr<OutputFile> openForWriting(const std::string& name) override {
    files[name].clear();
    return std::make_unique<MemoryOutputFile>(files[name], true);
  }
  std::unique_ptr<OutputFile> openForAppending(const std::string& name) override {
    const bool created = files.count(name) == 0;
    return std::make_unique<MemoryOutputFile>(files[name], created);
  }
  void remove(const std::string& name) override {
    if (files.erase(name) == 0) throw Failure(errors::fileNotFound, name);
  }
  void rename(const std::string& from, const std::string& to) override {
    const auto found = files.find(from);
    if (found == files.end()) throw Failure(errors::fileNotFound, from);
    std::string bytes = std::move(found->second);
    files.erase(found);
    files[to] = std::move(bytes);
  }
  std::vector<std::string> list(const std::string& pattern) override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      if (matchesPattern(name, pattern)) names.push_back(name);
    }
    return names;
  }
  std::uint64_t freeBytes() override { return 1u << 30; }
  std::unique_ptr<FolderLock> lockFolder() override { return std::make_unique<MemoryFolderLock>(); }
  // A folder in memory has nothing to flush to a disk.
  void flushFolder() override {}

  std::map<std::string, std::string> files;
  std::size_t chunk = 4096;
};

class NullPrinter : public Printer {
 public:
  void write(std::string_view) override {}
  void endRun() override {}
};

class NullMail : public MailChannel {
 public:
  void compose(const MailMessage&, const std::function<void(std::string_view)>&) override {}
  AddressReading readAddresses(const std::string& setting) override { return {{}, setting}; }
  void beginMessage(const std::string&) override {}
  void write(std::string_view) override {}
  void endMessage() override {}
  void abandonMessage() override {}
  std::string sentTo() const override { return "handed to nobody"; }
};

class FixedClock : public Clock {
 public:
  DateTime now() override { return {1988, 5, 21, 10, 30}; }
};

struct FuzzRig {
  MemoryFileSystem files;
  MemoryConsole console;  // no keys: an error screen throws ConsoleClosed
  NullPrinter printer;
  FixedClock clock;
  ProgramState state;
  ErrorScreen errorScreen;
  NullMail mail;
  Context ctx{console, files, printer, clock, state, errorScreen, mail};
};

}  // namespace quillon::fuzzing
