// The folder lock: a write lock over the whole of the folder's lock file
// QUILLON.LCK, held by an open file description, as local file systems, NFS
// and SMB all honour. The lock file is made when missing, never through a
// link, and never removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "core/failure.h"
#include "maintain/erase_order_files.h"
#include "platform/system/posix_file_system.h"
#include "support/failure_recorder.h"
#include "support/order_fixtures.h"
#include "support/rig.h"

namespace quillon::testing {
namespace {

const std::string lockFile = folderLockFileName;

// Another open of the lock file, as another copy on another machine makes.
class OtherOpen {
 public:
  explicit OtherOpen(const TempFolder& folder)
      : fd_(::open((folder.path() / lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {}
  ~OtherOpen() { ::close(fd_); }
  OtherOpen(const OtherOpen&) = delete;
  OtherOpen& operator=(const OtherOpen&) = delete;

  // The lock that stands in the way of a write lock over the whole file.
  struct flock conflicting() const {
    struct flock lock = wholeFile(F_WRLCK);
    ::fcntl(fd_, F_OFD_GETLK, &lock);
    return lock;
  }
  bool lock() const {
    struct flock lock = wholeFile(F_WRLCK);
    return ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  }
  void unlock() const {
    struct flock lock = wholeFile(F_UNLCK);
    ::fcntl(fd_, F_OFD_SETLK, &lock);
  }

 private:
  static struct flock wholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
  }
  int fd_;
};

TEST(FolderLock, IsAWriteLockOverTheWholeLockFile) {
  TempFolder folder;
  PosixFileSystem files(folder.path());
  auto held = files.lockFolder();
  ASSERT_TRUE(std::filesystem::is_regular_file(folder.path() / lockFile));
  OtherOpen other(folder);
  const struct flock found = other.conflicting();
  EXPECT_EQ(found.l_type, F_WRLCK);
  EXPECT_EQ(found.l_start, 0);
  EXPECT_EQ(found.l_len, 0);  // to the end of the file, however long

  held.reset();
  EXPECT_EQ(other.conflicting().l_type, F_UNLCK);
}

TEST(FolderLock, WaitsWhileAnotherOpenOfTheLockFileHoldsIt) {
  TempFolder folder;
  OtherOpen other(folder);
  ASSERT_TRUE(other.lock());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.unlock();
  });
  PosixFileSystem files(folder.path());
  const auto start = std::chrono::steady_clock::now();
  const auto held = files.lockFolder();
  const auto waited = std::chrono::steady_clock::now() - start;
  release.join();
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_FALSE(other.lock());  // now this copy holds it
}

TEST(FolderLock, TheLockFileIsMadeWithTheModeOfNewFiles) {
  TempFolder folder;
  const mode_t before = ::umask(002);
  PosixFileSystem(folder.path()).lockFolder();
  ::umask(before);
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / lockFile).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0664u);
}

// A lock file that is a link is never followed out of the folder: every
// change then stops with a bad file name that names the lock file.
TEST(FolderLock, ALockFileThatIsALinkIsRefused) {
  for (const bool targetExists : {false, true}) {
    SCOPED_TRACE(targetExists ? "link to a file" : "link to nowhere");
    Rig rig;
    FailureRecorder failures;
    Context ctx = rig.with({.failures = &failures});
    TempFolder elsewhere;
    if (targetExists) elsewhere.write("VICTIM", "kept\n");
    std::filesystem::create_symlink(elsewhere.path() / "VICTIM", rig.folder.path() / lockFile);
    EXPECT_THROW(
        appendOrderRecord(ctx, todaysFile, recordFromText(standardItem("NEW", "00001", "0001"))),
        ReturnToMainMenu);
    ASSERT_TRUE(failures.reported);
    EXPECT_EQ(failures.reported->number(), errors::badFileName);
    EXPECT_EQ(failures.reported->step(), "locking " + lockFile);
    EXPECT_EQ(elsewhere.names(), targetExists ? "VICTIM" : "");
    if (targetExists) {
      EXPECT_EQ(elsewhere.read("VICTIM"), "kept\n");
    }
    EXPECT_FALSE(rig.folder.exists(todaysFile));
  }
}

// A share whose file system cannot lock (NFS mounted without its lock
// daemon answers ENOLCK): the report says so and names the lock file, not
// the change it was taken for; nothing is changed.
TEST(FolderLock, AFileSystemWithoutLocksSaysSoAndNamesTheLockFile) {
  Rig rig;
  rig.folderCalls.failLocks(ENOLCK);
  rig.console.press(Key::escape);
  EXPECT_THROW(
      appendOrderRecord(rig.ctx, todaysFile, recordFromText(standardItem("NEW", "00001", "0001"))),
      ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(rig.console.row(3), "Disk Cannot Lock Files");
  EXPECT_TRUE(std::regex_match(rig.console.row(4),
                               std::regex("Occurred on Line  [0-9]+ locking QUILLON\\.LCK")))
      << rig.console.row(4);
  EXPECT_FALSE(rig.folder.exists(todaysFile));
}

TEST(FolderLock, TheLockFileStaysThroughEveryChangeAndEveryErase) {
  Rig rig;
  appendOrderRecord(rig.ctx, todaysFile, recordFromText(standardItem("ONE", "00001", "0001")));
  ASSERT_TRUE(rig.folder.exists(lockFile));
  rewriteOrderFile(rig.ctx, todaysFile, [](const std::string&, int) {
    return RewriteDecision{RewriteAction::drop, {}};
  });
  EXPECT_FALSE(rig.folder.exists(todaysFile));
  appendOrderRecord(rig.ctx, "MAP8100.ORD", recordFromText(standardItem("TWO", "00001", "0001")));
  for (const char* typed : {"ALL", "MAP*", "MAP????"}) {
    rig.console.press({typed, Key::enter});
    eraseOrderFiles(rig.ctx);
  }
  EXPECT_EQ(rig.folder.names(), "");
  EXPECT_TRUE(std::filesystem::is_regular_file(rig.folder.path() / lockFile));
}

}  // namespace
}  // namespace quillon::testing
