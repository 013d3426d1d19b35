#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace quillon {

// Bytes one step of the program keeps on disk rather than in memory (an
// import's checked items until they are appended), in a file without a name
// that is gone once this is destroyed, so no crash leaves it behind.
// Faults are thrown as a Failure with the error number (61 when the disk
// is full).
class ScratchFile {
 public:
  virtual ~ScratchFile() = default;
  // Writes all the bytes at the offset.
  virtual void writeAt(std::uint64_t offset, std::string_view bytes) = 0;
  // Reads up to `size` bytes from the offset; fewer only at the end.
  virtual std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// Makes a new, empty scratch file.
class ScratchFiles {
 public:
  virtual ~ScratchFiles() = default;
  virtual std::unique_ptr<ScratchFile> make() = 0;
};

}  // namespace quillon
