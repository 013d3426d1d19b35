#pragma once

#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace quillon {

// The input of a command that reads much (an import), a block of 64 KiB at
// a time, each handed to `onBlock`, which returns false to read no more.
// A read that fails ends the command with error 57 ("reading NAME"); one cut
// short by Ctrl-C is the stop signal's.
void readInBlocks(std::istream& in, const std::string& name,
                  const std::function<bool(std::string_view block)>& onBlock);

}  // namespace quillon
