#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/file_system.h"
#include "core/printer.h"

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

// A printer that keeps what it was sent, and can fail on demand.
class FakePrinter : public Printer {
 public:
  void beginRun(std::string_view orderFileName, RunKind kind) override {
    runNames.emplace_back(orderFileName);
    runKinds.push_back(kind);
  }
  bool printsOnPaper() const override { return onPaper; }
  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override;
  // The next `times` writes fail with the error number.
  void failNextWrites(int errorNumber, int times = 1);

  std::string printed;
  std::vector<std::string> runNames;  // the order file names runs began with
  std::vector<RunKind> runKinds;      // and their kinds
  bool onPaper = true;                // a printer of sheets, or a document
  int runs = 0;                       // the runs ended, printed or given up
  int writes = 0;                     // the writes that took their bytes
  int abandoned = 0;                  // of the runs, those given up

 private:
  int failures_ = 0;
  int errorNumber_ = 0;
};

// The error number a step fails with; 0 when it does not fail.
int errorOf(const std::function<void()>& step);

// A clock set by the test.
class FakeClock : public Clock {
 public:
  DateTime now() override { return time; }
  DateTime time{1988, 5, 21, 10, 30};
};

}  // namespace quillon::testing
