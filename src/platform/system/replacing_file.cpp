#include "platform/system/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "platform/system/system_errors.h"
#include "platform/system/unnamed_file.h"

namespace quillon {

namespace {

// New names tried before a folder full of them counts as a fault.
constexpr int namesTried = 100;
// As many links as the system itself follows in a path.
constexpr int linksFollowed = 40;
constexpr std::size_t copyBlock = 1024 * 1024;
constexpr std::size_t suffixLength = 6;

std::string randomSuffix() {
  static constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string suffix(suffixLength, ' ');
  for (char& c : suffix) c = letters[pick(source)];
  return suffix;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The path with the links at its end followed, each relative to the folder
// of the link; the kernel follows those among its folders. ELOOP in errno
// and nothing when they do not end.
std::optional<std::string> followLinks(std::string path) {
  for (int followed = 0; followed < linksFollowed; ++followed) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string to(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), to.data(), to.size());
    if (length <= 0) return path;
    to.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    path = to.starts_with('/') || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
  }
  errno = ELOOP;
  return std::nullopt;
}

// What is wrong with a path, as the error report says it after the path.
std::string pathFault(int systemError) {
  switch (systemError) {
    case ENOENT:
    case ENOTDIR:
      return "no such folder";
    case EACCES:
    case EPERM:
      return "the folder may not be written";
    case EROFS:
      return "the disk is read-only";
    case EISDIR:
      return "a folder has this name";
    case ENAMETOOLONG:
      return "the name is too long";
    case ELOOP:
      return "too many links";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    default:
      return std::strerror(systemError);
  }
}

// 64-bit FNV-1a, in 16 hexadecimal digits: a name of any length in a few
// characters.
std::string hashOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  static constexpr std::string_view digits = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) hex[static_cast<std::size_t>(i)] = digits[hash & 15];
  return hex;
}

struct FolderClose {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

std::string temporaryNamePrefix(const std::string& fileName) {
  return ".quillon-" + hashOf(fileName) + "-";
}

ReplacingFile::ReplacingFile(std::string path, int cannotCreate, bool unnamedBeside)
    : path_(std::move(path)), cannotCreate_(cannotCreate) {
  const auto target = followLinks(path_);
  if (!target) fail(cannotCreate_, "creating", errno);
  target_ = *target;
  folder_ = folderOf(target_);
  struct stat status {};
  if (::stat(target_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    fail(cannotCreate_, "creating", EISDIR);
  }
  // Asked before anything is drawn, as the file gets its name in the folder
  // only once it is whole.
  if (::stat(folder_.c_str(), &status) != 0) fail(cannotCreate_, "creating", errno);
  if (!S_ISDIR(status.st_mode)) fail(cannotCreate_, "creating", ENOTDIR);
  if (::access(folder_.c_str(), W_OK | X_OK) != 0) {
    fail(diskFullOr(errno, cannotCreate_), "creating", errno);
  }
  const long longestName = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
  if (longestName > 0 && nameOf(target_).size() > static_cast<std::size_t>(longestName)) {
    fail(cannotCreate_, "creating", ENAMETOOLONG);
  }
  removeLeftovers();
  if (unnamedBeside) {
    fd_.reset(createLinkableFile(folder_));
    if (!fd_ && !noLinkableFiles(errno)) fail(diskFullOr(errno, cannotCreate_), "creating", errno);
    // Locked from the start, so that the name it gets is never taken for a
    // leftover while this program writes it.
    if (fd_) ::flock(fd_.get(), LOCK_EX | LOCK_NB);
    beside_ = static_cast<bool>(fd_);
  }
  if (!fd_) {
    fd_.reset(createUnnamedFile(temporaryFolder()));
    if (!fd_) {
      const int systemError = errno;
      throw Failure(diskFullOr(systemError, cannotCreate_), "creating a temporary file in",
                    temporaryFolder())
          .saying(pathFault(systemError));
    }
  }
}

ReplacingFile::~ReplacingFile() {
  if (!replaced_ && !named_.empty()) ::unlink(inFolder(folder_, named_).c_str());
}

// A temporary with no program holding its lock is what a kill left; one
// that is locked is another copy's at work. A file system that cannot lock
// at all leaves no way to tell, and the leftover goes.
void ReplacingFile::removeLeftovers() const {
  const std::unique_ptr<DIR, FolderClose> folder(::opendir(folder_.c_str()));
  if (!folder) return;
  const std::string prefix = temporaryNamePrefix(nameOf(target_));
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string_view name(entry->d_name);
    if (name.starts_with(prefix) && name.size() == prefix.size() + suffixLength) {
      leftovers.emplace_back(name);
    }
  }
  for (const auto& name : leftovers) {
    const std::string at = inFolder(folder_, name);
    const UniqueFd fd(::open(at.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd && (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)) {
      ::unlink(at.c_str());
    }
  }
}

void ReplacingFile::empty() {
  if (!beside_ && !named_.empty()) {
    ::unlink(inFolder(folder_, named_).c_str());
    named_.clear();
    copy_.reset();
  }
  if (::ftruncate(fd_.get(), 0) < 0)
    fail(diskFullOr(errno, errors::deviceIoError), "writing", errno);
}

void ReplacingFile::replace() {
  if (!replaced_) {
    if (retryInterrupted([&] { return ::fsync(fd_.get()); }) < 0) {
      fail(diskFullOr(errno, errors::deviceIoError), "writing", errno);
    }
    if (named_.empty()) nameTheFile();
    if (::rename(inFolder(folder_, named_).c_str(), target_.c_str()) < 0) {
      fail(diskFullOr(errno, cannotCreate_), "replacing", errno);
    }
    named_.clear();
    copy_.reset();
    replaced_ = true;
  }
  // The new entry of the folder reaches the disk with the file.
  const UniqueFd folderFd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd || retryInterrupted([&] { return ::fsync(folderFd.get()); }) < 0) {
    throw Failure(diskFullOr(errno, errors::deviceIoError), "flushing the folder of", path_);
  }
}

void ReplacingFile::nameTheFile() {
  const std::string prefix = temporaryNamePrefix(nameOf(target_));
  for (int tried = 0; tried < namesTried; ++tried) {
    const std::string name = prefix + randomSuffix();
    if (beside_ ? linkTheFile(name) : copyTheFile(name)) {
      named_ = name;
      return;
    }
  }
  fail(cannotCreate_, "creating", EEXIST);
}

// Through /proc, as any user may; AT_EMPTY_PATH needs a privilege. Without
// either the file is copied instead.
bool ReplacingFile::linkTheFile(const std::string& name) {
  const std::string at = inFolder(folder_, name);
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, at.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  if (::linkat(fd_.get(), "", AT_FDCWD, at.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  beside_ = false;
  return copyTheFile(name);
}

bool ReplacingFile::copyTheFile(const std::string& name) {
  const std::string at = inFolder(folder_, name);
  UniqueFd copy(retryInterrupted([&] {
    return ::open(at.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  }));
  if (!copy && errno == EEXIST) return false;
  if (!copy) fail(diskFullOr(errno, cannotCreate_), "creating", errno);
  ::flock(copy.get(), LOCK_EX | LOCK_NB);
  const auto giveUp = [&](int systemError) {
    ::unlink(at.c_str());
    fail(diskFullOr(systemError, errors::deviceIoError), "writing", systemError);
  };
  std::vector<char> block(copyBlock);
  for (off_t offset = 0;;) {
    const ssize_t got =
        retryInterrupted([&] { return ::pread(fd_.get(), block.data(), block.size(), offset); });
    if (got < 0) giveUp(errno);
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t wrote = retryInterrupted([&] {
        return ::pwrite(copy.get(), block.data() + done, static_cast<std::size_t>(got - done),
                        offset + done);
      });
      if (wrote < 0) giveUp(errno);
      done += wrote;
    }
    offset += got;
  }
  if (retryInterrupted([&] { return ::fsync(copy.get()); }) < 0) giveUp(errno);
  copy_ = std::move(copy);
  return true;
}

void ReplacingFile::fail(int number, const std::string& doing, int systemError) const {
  throw Failure(number, doing, path_).saying(pathFault(systemError));
}

}  // namespace quillon
