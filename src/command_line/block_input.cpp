#include "command_line/block_input.h"

#include <memory>

#include "command_line/told_waits.h"
#include "core/failure.h"

namespace quillon {

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

}  // namespace

void readInBlocks(std::istream& in, const std::string& name,
                  const std::function<bool(std::string_view block)>& onBlock) {
  const auto block = std::make_unique<char[]>(blockBytes);
  for (;;) {
    in.read(block.get(), blockBytes);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) {
      // A read cut short by Ctrl-C is the stop, not a fault of the input.
      stopIfSignalled();
      throw Failure(errors::deviceIoError, "reading", name);
    }
    if (got == 0 || !onBlock(std::string_view(block.get(), got))) return;
  }
}

}  // namespace quillon
