#pragma once

#include <filesystem>
#include <string>

namespace quillon::testing {

// The bytes of a file, for the helpers that look at files the programs
// they run write: empty while the file is not there (yet) or cannot be
// read, which their waits take for "not yet".
std::string contentsOf(const std::filesystem::path& file);

}  // namespace quillon::testing
