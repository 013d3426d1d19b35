#include "support/flush_watch.h"

#include <sys/stat.h>

#include <cerrno>
#include <set>

namespace quillon::testing {

FolderEntries entriesOf(const std::filesystem::path& folder) {
  FolderEntries entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) == 0) {
      entries[entry.path().filename().string()] = info.st_ino;
    }
  }
  return entries;
}

int FlushWatchingCalls::flush(int folderFd) {
  if (++flushes_ == failingFlush_) {
    errno = failing_;
    return -1;
  }
  const int result = system_.flush(folderFd);
  if (result == 0) flushed_ = entriesOf(folder_);
  return result;
}

void FlushCheckingConsole::check() {
  const FolderEntries now = entriesOf(folder_);
  const FolderEntries& flushed = files_.flushed();
  if (now == flushed) return;
  std::set<std::string> names;
  for (const auto& [name, inode] : now) {
    const auto before = flushed.find(name);
    if (before == flushed.end()) {
      names.insert(name + " created");
    } else if (before->second != inode) {
      names.insert(name + " replaced");
    }
  }
  for (const auto& [name, inode] : flushed) {
    if (now.find(name) == now.end()) names.insert(name + " removed");
  }
  std::string line;
  for (const auto& name : names) line += name + ", ";
  unflushed.push_back(line + "at: " + row(22) + " | " + row(23));
}

}  // namespace quillon::testing
