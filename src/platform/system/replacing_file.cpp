#include "platform/system/replacing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <utility>

#include "core/failure.h"
#include "platform/system/system_errors.h"

namespace quillon {

namespace {

// New names tried before a folder full of them counts as a fault.
constexpr int namesTried = 100;

std::string randomSuffix() {
  static constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = letters[pick(source)];
  return suffix;
}

[[noreturn]] void failWriting(int systemError, const std::string& doing, const std::string& path) {
  throw Failure(diskFullOr(systemError, errors::deviceIoError), doing, path);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path, int cannotCreate)
    : path_(std::move(path)), cannotCreate_(cannotCreate) {
  for (int tried = 0; tried < namesTried && !fd_; ++tried) {
    name_ = path_ + "." + randomSuffix();
    // With mode 0666 the file gets what the umask lets a new file have.
    fd_.reset(retryInterrupted([&] {
      return ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }));
    if (!fd_ && errno != EEXIST) break;
  }
  if (!fd_) throw Failure(diskFullOr(errno, cannotCreate), "creating", path_);
}

ReplacingFile::~ReplacingFile() {
  if (!replaced_) ::unlink(name_.c_str());
}

void ReplacingFile::empty() {
  if (::ftruncate(fd_.get(), 0) < 0) failWriting(errno, "writing", path_);
}

void ReplacingFile::replace() {
  if (!replaced_) {
    if (retryInterrupted([&] { return ::fsync(fd_.get()); }) < 0) {
      failWriting(errno, "writing", path_);
    }
    if (::rename(name_.c_str(), path_.c_str()) < 0) {
      throw Failure(diskFullOr(errno, cannotCreate_), "replacing", path_);
    }
    replaced_ = true;
  }
  // The new entry of the folder reaches the disk with the file.
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  const UniqueFd folderFd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd || retryInterrupted([&] { return ::fsync(folderFd.get()); }) < 0) {
    failWriting(errno, "flushing the folder of", path_);
  }
}

}  // namespace quillon
