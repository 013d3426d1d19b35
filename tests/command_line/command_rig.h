#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "core/scratch_file.h"
#include "shell/error_screen.h"
#include "support/rig.h"

namespace quillon::testing {

// Scratch files kept in memory.
class MemoryScratchFiles : public ScratchFiles {
 public:
  std::unique_ptr<ScratchFile> make() override {
    ++made;
    return std::make_unique<Memory>();
  }
  int made = 0;

 private:
  struct Memory : ScratchFile {
    void writeAt(std::uint64_t offset, std::string_view bytes) override {
      if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size());
      bytes_.replace(offset, bytes.size(), bytes);
    }
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
      if (offset >= bytes_.size()) return 0;
      return bytes_.copy(buffer, size, offset);
    }
    std::string bytes_;
  };
};

// The command line on a test's rig: its folder, clock, printer and mail,
// with standard input, output and error in memory.
struct CommandRig {
  Rig rig;
  MemoryScratchFiles scratch;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CommandPlatform platform{rig.files, rig.clock, rig.printer, rig.mail, scratch, {}, errorText,
                           "test",    in,        out,         err,      false,   {}};

  // Runs the program with these arguments and `input` on standard input;
  // the exit status.
  int run(const std::vector<std::string>& arguments, const std::string& input = "") {
    in.str(input);
    in.clear();
    out.str("");
    err.str("");
    return runCommandLine(arguments, platform);
  }
};

}  // namespace quillon::testing
