#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The files of the program's folder. Every file access of the program goes
// through these interfaces; every operation reports a fault by throwing a
// Failure with the error number (53 for a missing file), so tests can inject
// any number at any operation.

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes; returns 0 at the end of the file.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // The file's length in bytes.
  virtual std::uint64_t size() = 0;
  // Reads up to `size` bytes from `offset` on, leaving where `read` goes on
  // from as it was; returns 0 at or past the end.
  virtual std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void write(std::string_view bytes) = 0;
  // Flushes what was written to the disk itself.
  virtual void sync() = 0;
  virtual std::uint64_t size() = 0;
  virtual void truncate(std::uint64_t size) = 0;
  // Closing reports late write faults; a file not closed is closed silently
  // when it is destroyed.
  virtual void close() = 0;
  // Whether the open that gave this file created it.
  virtual bool created() const = 0;
};

// Held by one copy of the program while it changes files of the folder;
// released when destroyed.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a file to read; the open never waits. Only a plain file can be
  // read: reading a link, a folder, a device or a pipe is refused as a bad
  // file name.
  virtual std::unique_ptr<InputFile> openForReading(const std::string& name) = 0;
  // Creates a new, empty file of that name in place of whatever had it,
  // a link included: nothing is ever written through a link.
  virtual std::unique_ptr<OutputFile> openForWriting(const std::string& name) = 0;
  // Creates the file if it does not exist; writes go to its end. The open
  // never waits, for a pipe that nobody reads either. Only a plain file is
  // appended to: a link, a device or a pipe is refused.
  virtual std::unique_ptr<OutputFile> openForAppending(const std::string& name) = 0;
  virtual void remove(const std::string& name) = 0;
  // Gives `from` the name `to` in one step, replacing a file of that name,
  // whose mode the file then takes over (and its group, where the system
  // allows). Only a plain file is replaced: a link is refused.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Names in the folder matching a pattern with "*" and "?", in the folder's
  // own order; no match lists nothing.
  virtual std::vector<std::string> list(const std::string& pattern) = 0;
  virtual std::uint64_t freeBytes() = 0;
  // Waits until no other copy of the program holds the folder, then holds
  // it, by a lock on the folder's lock file (created when missing, never
  // removed). A copy that keeps it too long is a fault.
  virtual std::unique_ptr<FolderLock> lockFolder() = 0;
  // Every create, rename and removal flushes the folder's entries to the
  // disk before it returns; this flushes those of a change whose flush
  // failed, and does nothing when there are none.
  virtual void flushFolder() = 0;
};

}  // namespace quillon
