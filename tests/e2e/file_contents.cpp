/*
 * Copies a file's stream buffer whole; a failed open leaves the result empty, without throwing.
 */
#include "e2e/file_contents.h"

#include <fstream>
#include <sstream>

namespace quillon::testing {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace quillon::testing
