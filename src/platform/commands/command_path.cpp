/*
 * Finds the file a command word runs by trying the search path's absolute folders from left to
 * right; the first executable regular file of that name wins.
 */
#include "platform/commands/command_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace quillon {

namespace {

bool isExecutableFile(const std::string& path) {
  // A folder can pass the X_OK test too, so the regular-file test is what keeps it out.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string defaultSearchPath() {
  const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/bin:/usr/bin";
  std::string path(size, '\0');
  ::confstr(_CS_PATH, path.data(), size);
  // confstr counts the closing null byte in its size; left in, it would cut short a path built on
  // the last folder.
  path.resize(size - 1);
  return path;
}

}  // namespace

std::optional<std::string> commandFile(const std::string& word, const char* searchPath) {
  if (word.empty()) return std::nullopt;
  if (word.find('/') != std::string::npos) return word;
  const std::string folders = searchPath ? searchPath : defaultSearchPath();
  std::string_view rest = folders;
  for (;;) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (folder.starts_with('/')) {
      std::string candidate(folder);
      if (!candidate.ends_with('/')) candidate += '/';
      candidate += word;
      if (isExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace quillon
