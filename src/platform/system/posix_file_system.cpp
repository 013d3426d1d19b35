#include "platform/system/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "core/failure.h"
#include "core/stop_signal.h"
#include "files/name_pattern.h"
#include "platform/system/system_errors.h"

namespace quillon {

namespace {

// Every failure names what the operation was doing and to which file, so
// the error screen can tell one file's fault from another's.
[[noreturn]] void fail(const std::string& doing, const std::string& fileName,
                       int systemError = errno) {
  throw Failure(errorNumberFor(systemError), doing, fileName);
}

// A missing entry is the answer "no such file" only where the program asks
// for a file that may be absent (reading, deleting). Creating a file or
// renaming the program's own new file fails that way only when the folder
// itself has gone: that is a fault to report, not a file to go on without,
// or a save would be reported as done with nothing written.
[[noreturn]] void failWriting(const std::string& doing, const std::string& fileName,
                              int systemError = errno) {
  if (systemError == ENOENT) throw Failure(errors::otherSystemError, doing, fileName);
  fail(doing, fileName, systemError);
}

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  std::size_t read(char* buffer, std::size_t size) override {
    refuseAllButPlainFiles();
    const auto got = retryInterrupted([&] { return ::read(fd_, buffer, size); });
    if (got < 0) fail("reading", name_);
    return static_cast<std::size_t>(got);
  }
  std::uint64_t size() override { return static_cast<std::uint64_t>(status().st_size); }
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    refuseAllButPlainFiles();
    const auto got =
        retryInterrupted([&] { return ::pread(fd_, buffer, size, static_cast<off_t>(offset)); });
    if (got < 0) fail("reading", name_);
    return static_cast<std::size_t>(got);
  }

 private:
  struct stat status() const {
    struct stat info {};
    if (::fstat(fd_, &info) < 0) fail("measuring", name_);
    return info;
  }
  // A device never ends (/dev/zero) and a pipe may never answer; a folder
  // holds no lines. Only a plain file is read.
  void refuseAllButPlainFiles() {
    if (!plainFile_) plainFile_ = S_ISREG(status().st_mode);
    if (!*plainFile_) throw Failure(errors::badFileName, "reading", name_);
  }

  int fd_;
  std::string name_;
  std::optional<bool> plainFile_;
};

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string name, bool created)
      : fd_(fd), name_(std::move(name)), created_(created) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const auto done = retryInterrupted([&] { return ::write(fd_, bytes.data(), bytes.size()); });
      if (done < 0) fail("writing", name_);
      bytes.remove_prefix(static_cast<std::size_t>(done));
    }
  }
  void sync() override {
    if (retryInterrupted([&] { return ::fsync(fd_); }) < 0) fail("flushing", name_);
  }
  std::uint64_t size() override {
    struct stat info {};
    if (::fstat(fd_, &info) < 0) fail("measuring", name_);
    return static_cast<std::uint64_t>(info.st_size);
  }
  void truncate(std::uint64_t size) override {
    if (retryInterrupted([&] { return ::ftruncate(fd_, static_cast<off_t>(size)); }) < 0) {
      fail("cutting back", name_);
    }
  }
  void close() override {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) < 0 && errno != EINTR) fail("closing", name_);
  }
  bool created() const override { return created_; }

 private:
  int fd_;
  std::string name_;
  bool created_;
};

// The folder held by an open-file-description lock on the whole lock file:
// local file systems, NFS and SMB all honour it. The lock belongs to this
// open of the lock file and goes with it, so a copy that ends leaves no
// lock behind.
class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd) : fd_(fd) {}
  ~PosixFolderLock() override { ::close(fd_); }
  PosixFolderLock(const PosixFolderLock&) = delete;
  PosixFolderLock& operator=(const PosixFolderLock&) = delete;

 private:
  int fd_;
};

// Another copy holds the folder only while it changes a file, well under a
// second even for a very long order; one that holds it longer has hung.
constexpr auto longestLockWait = std::chrono::seconds(10);
constexpr auto lockPollInterval = std::chrono::milliseconds(2);

// A listing's open folder is closed on every way out of it.
struct ClosesFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

// Opens an existing file for appending, never through a link; -1 with
// errno when that fails.
int openExistingForAppending(const std::string& path) {
  // Without O_NONBLOCK a pipe that nobody reads would stop the open forever.
  return retryInterrupted([&] {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  });
}

// New files may be read and written by all that the umask lets: in a
// folder shared by a group, with umask 002, the others of the group can
// change what one of them created.
constexpr mode_t newFileMode = 0666;

// Creates a file that did not exist; never through a link of that name.
int createNewFile(const std::string& path, int flags) {
  return retryInterrupted([&] {
    return ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode);
  });
}

bool isPlainFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::filesystem::path folder)
    : folder_(std::move(folder)), calls_(systemCalls_) {}

PosixFileSystem::PosixFileSystem(std::filesystem::path folder, FolderCalls& calls)
    : folder_(std::move(folder)), calls_(calls) {}

std::string PosixFileSystem::pathOf(const std::string& name) const {
  // A name is one entry of the folder: nothing that climbs out of it or
  // reaches into a subfolder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    throw Failure(errors::badFileName, "naming", name);
  }
  return (folder_ / name).string();
}

void PosixFileSystem::syncFolder() const {
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("opening the folder", "");
  const int result = retryInterrupted([&] { return calls_.flush(fd); });
  const int saved = errno;
  ::close(fd);
  if (result < 0) fail("flushing the folder", "", saved);
}

void PosixFileSystem::flushFolder() {
  if (!folderUnflushed_) return;
  syncFolder();
  folderUnflushed_ = false;
}

void PosixFileSystem::entriesChanged() {
  folderUnflushed_ = true;
  flushFolder();
}

void PosixFileSystem::flushAfterFault() noexcept {
  try {
    flushFolder();
  } catch (const Failure&) {
    // The next change of the folder, or its Resume, flushes it again.
  }
}

std::unique_ptr<InputFile> PosixFileSystem::openForReading(const std::string& name) {
  const auto path = pathOf(name);
  // O_NONBLOCK: the open of a pipe would otherwise wait for a writer. A
  // link is refused by the open, anything else but a plain file by the
  // first read.
  const int fd = retryInterrupted(
      [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); });
  if (fd < 0) fail("opening", name);
  return std::make_unique<PosixInputFile>(fd, name);
}

std::unique_ptr<OutputFile> PosixFileSystem::openForWriting(const std::string& name) {
  const auto path = pathOf(name);
  // Whatever has the name goes first, so that a link planted there cannot
  // make this write into the file it points to.
  if (::unlink(path.c_str()) == 0) {
    folderUnflushed_ = true;
  } else if (errno != ENOENT) {
    failWriting("replacing", name);
  }
  const int fd = createNewFile(path, O_WRONLY);
  if (fd < 0) {
    const int error = errno;
    flushAfterFault();
    failWriting("creating", name, error);
  }
  auto file = std::make_unique<PosixOutputFile>(fd, name, true);
  entriesChanged();
  return file;
}

std::unique_ptr<OutputFile> PosixFileSystem::openForAppending(const std::string& name) {
  const auto path = pathOf(name);
  // Open the file that is there, or create it. A file created by another
  // copy between the two tries is opened as it is; a link to nowhere is
  // refused rather than followed out of the folder.
  for (int tries = 0; tries < 2; ++tries) {
    int fd = openExistingForAppending(path);
    if (fd >= 0) {
      auto file = std::make_unique<PosixOutputFile>(fd, name, false);
      // Only a plain file takes an item: a device or a pipe that someone
      // reads is no order file.
      if (!isPlainFile(fd)) throw Failure(errors::badFileName, "appending to", name);
      return file;
    }
    if (errno != ENOENT) failWriting("appending to", name);
    fd = createNewFile(path, O_WRONLY | O_APPEND);
    if (fd >= 0) {
      auto file = std::make_unique<PosixOutputFile>(fd, name, true);
      try {
        entriesChanged();
      } catch (const Failure&) {
        // No empty order file stays behind the fault.
        ::unlink(path.c_str());
        throw;
      }
      return file;
    }
    if (errno != EEXIST) failWriting("appending to", name);
  }
  throw Failure(errors::badFileName, "appending to", name);
}

void PosixFileSystem::remove(const std::string& name) {
  if (::unlink(pathOf(name).c_str()) < 0) fail("deleting", name);
  entriesChanged();
}

void PosixFileSystem::takeModeOf(const std::string& to, const std::string& from) const {
  struct stat old {};
  if (::lstat(pathOf(to).c_str(), &old) < 0) {
    if (errno == ENOENT) return;  // a new file keeps the mode it was made with
    fail("replacing", to);
  }
  // Renaming over a link would replace the link and leave what it points
  // to behind, with part of the order in it.
  if (!S_ISREG(old.st_mode)) throw Failure(errors::badFileName, "replacing", to);
  const int fd = retryInterrupted(
      [&] { return ::open(pathOf(from).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); });
  if (fd < 0) failWriting("renaming", from);
  struct stat made {};
  int result = ::fstat(fd, &made);
  // The group only where the system lets the program give it (a member of
  // the group, or the superuser); the mode of the file's own owner always.
  // A file system that keeps neither refuses them, and the save goes on.
  if (result == 0 && made.st_gid != old.st_gid &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) < 0 && errno != EPERM) {
    result = -1;
  }
  if (result == 0 && ::fchmod(fd, old.st_mode & 0777) < 0 && errno != EPERM) result = -1;
  const int error = errno;
  ::close(fd);
  if (result < 0) fail("renaming", from, error);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  takeModeOf(to, from);
  if (::rename(pathOf(from).c_str(), pathOf(to).c_str()) < 0) failWriting("renaming", from);
  entriesChanged();
}

std::vector<std::string> PosixFileSystem::list(const std::string& pattern) {
  const std::unique_ptr<DIR, ClosesFolder> folder(::opendir(folder_.c_str()));
  if (!folder) fail("listing", pattern);
  std::vector<std::string> names;
  for (;;) {
    // readdir tells its end from a fault only by errno, which the lstat of
    // the entry before may have set.
    errno = 0;
    const dirent* entry = calls_.readEntry(folder.get());
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!matchesPattern(name, pattern)) continue;
    struct stat info {};
    if (::lstat(pathOf(name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  // A listing cut short is a fault, never a shorter list; and as the folder
  // was found, never "no such file" either.
  if (errno == ENOENT) throw Failure(errors::otherSystemError, "listing", pattern);
  if (errno != 0) fail("listing", pattern);
  return names;
}

std::uint64_t PosixFileSystem::freeBytes() {
  struct statvfs info {};
  if (::statvfs(folder_.c_str(), &info) < 0) fail("measuring the free space", "");
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int PosixFileSystem::openLockFile() {
  const std::string path = pathOf(folderLockFileName);
  // Opened for writing, as a write lock needs on NFS; never through a link.
  // O_NONBLOCK: a pipe under the name must not stop the open.
  constexpr int flags = O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  for (int tries = 0; tries < 2; ++tries) {
    int fd = retryInterrupted([&] { return ::open(path.c_str(), flags); });
    if (fd < 0 && errno == ENOENT) {
      fd = createNewFile(path, flags);
      if (fd < 0 && errno == EEXIST) continue;  // another copy created it
      if (fd >= 0) folderUnflushed_ = true;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

std::unique_ptr<FolderLock> PosixFileSystem::lockFolder() {
  const int fd = openLockFile();
  // The lock is taken only to change a file, so a folder that has gone is a
  // fault, never a missing file to go on without. The change the lock is
  // taken for names the step, unless the lock file itself is at fault.
  if (fd < 0) {
    const int systemError = errno;
    if (systemError == ELOOP) throw Failure(errors::badFileName, "locking", folderLockFileName);
    throw Failure(systemError == ENOENT ? errors::otherSystemError : errorNumberFor(systemError),
                  "the folder cannot be locked");
  }
  auto lock = std::make_unique<PosixFolderLock>(fd);
  if (!isPlainFile(fd)) throw Failure(errors::badFileName, "locking", folderLockFileName);
  // The lock file made here, or a change whose flush failed: every change
  // is made under the lock, so Resume of the change flushes it here.
  flushFolder();
  struct flock wholeFile {};
  wholeFile.l_type = F_WRLCK;
  wholeFile.l_whence = SEEK_SET;
  wholeFile.l_start = 0;
  wholeFile.l_len = 0;  // to the end, however long the file grows
  const auto giveUp = std::chrono::steady_clock::now() + longestLockWait;
  while (retryInterrupted([&] { return calls_.lockRange(fd, &wholeFile); }) < 0) {
    // A share without lock support (NFS without its lock daemon) is a fault
    // of the lock file's file system, not of the change it is taken for.
    if (errno == ENOLCK) throw Failure(errors::noFileLocks, "locking", folderLockFileName);
    if (errno != EAGAIN && errno != EACCES) {
      throw Failure(errorNumberFor(errno), "the folder cannot be locked");
    }
    // A stop signal ends the wait at once: the error screen that follows
    // ends the program at its first key wait.
    if (std::chrono::steady_clock::now() >= giveUp || pendingStopSignal() != 0) {
      throw Failure(errors::diskNotReady, "the folder is held by another copy");
    }
    std::this_thread::sleep_for(lockPollInterval);
  }
  return lock;
}

}  // namespace quillon
