#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/unique_fd.h"
#include "platform/system/unnamed_file.h"

namespace quillon {

// The bytes of one print run for a spooler command, kept on disk so that
// Resume can hand the whole run to a fresh command without the program
// holding the run in memory. The file lies in the system's temporary folder
// and has no name there (createUnnamedFile), so no crash or kill leaves it
// behind.
class SpoolFile {
 public:
  // Throws Failure 61 when the temporary folder is full, 68 otherwise.
  SpoolFile();

  // Writes the bytes at the offset, all of them; a write at the same place
  // again (a Resume) leaves the same bytes there.
  void writeAt(std::uint64_t offset, std::string_view bytes);
  // Reads up to `size` bytes from the offset; fewer only at the end.
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) const;
  // The file open for reading from its start, with an offset of its own: a
  // command's standard input, whose offset tells how far the command has
  // read. Throws Failure 68 when it cannot be opened.
  UniqueFd reader() const;

 private:
  UniqueFd fd_;
};

}  // namespace quillon
