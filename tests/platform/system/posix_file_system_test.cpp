// The real file system's own calls on its folder: a listing that fails part
// way says so and leaves no folder open, and a rename is flushed to the disk
// with the folder's new entry.
#include "platform/system/posix_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/failure.h"
#include "support/temp_folder.h"
#include "support/watched_folder_calls.h"

namespace quillon {
namespace {

using testing::TempFolder;
using testing::WatchedFolderCalls;

// How many files this process has open.
int openFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

struct WatchedFolder {
  TempFolder folder;
  WatchedFolderCalls calls{folder};
  PosixFileSystem files{folder.path(), calls};
  WatchedFolder() {
    for (const std::string name : {"MAP8141.ORD", "MAP8142.ORD", "MAP8143.ORD", "MAP8144.ORD"}) {
      folder.write(name, "");
    }
  }
};

struct ReadFaultCase {
  const char* name;
  int failingRead;  // the n-th entry read fails, "." and ".." counted
  int systemError;
  int errorNumber;
};

std::ostream& operator<<(std::ostream& out, const ReadFaultCase& c) {
  return out << c.name;
}

class ListingReadFault : public ::testing::TestWithParam<ReadFaultCase> {};

TEST_P(ListingReadFault, IsAFailureOfTheListingAndLeavesNoFolderOpen) {
  const ReadFaultCase& c = GetParam();
  WatchedFolder watched;
  const int openBefore = openFiles();
  watched.calls.failRead(c.failingRead, c.systemError);
  try {
    watched.files.list("MAP*.ORD");
    ADD_FAILURE() << "a listing cut short was taken for a whole one";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), c.errorNumber);
    EXPECT_EQ(failure.step(), "listing MAP*.ORD");
  }
  EXPECT_EQ(watched.calls.reads(), c.failingRead);
  EXPECT_EQ(openFiles(), openBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ListingReadFault,
    ::testing::Values(ReadFaultCase{"FirstEntry", 1, EIO, errors::deviceIoError},
                      ReadFaultCase{"PartWay", 4, EIO, errors::deviceIoError},
                      ReadFaultCase{"LastEntry", 6, EIO, errors::deviceIoError},
                      // The folder was found: never "no such file", which would
                      // end the listing short without a word.
                      ReadFaultCase{"NoSuchEntry", 4, ENOENT, errors::otherSystemError},
                      ReadFaultCase{"Overflow", 4, EOVERFLOW, errors::otherSystemError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Listing, AFaultReadingPastTheLastEntryIsAFailureToo) {
  WatchedFolder watched;
  watched.calls.failRead(7, EIO);  // ".", "..", four files, then the end
  EXPECT_THROW(watched.files.list("MAP*.ORD"), Failure);
}

TEST(Listing, WithoutAFaultListsEveryFileAndLeavesNoFolderOpen) {
  WatchedFolder watched;
  const int openBefore = openFiles();
  std::vector<std::string> names = watched.files.list("MAP*.ORD");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"MAP8141.ORD", "MAP8142.ORD", "MAP8143.ORD", "MAP8144.ORD"}));
  EXPECT_EQ(watched.calls.reads(), 7);
  EXPECT_EQ(openFiles(), openBefore);
}

// An exception of any kind inside the listing closes the folder as well.
class ThrowingFolderCalls : public SystemFolderCalls {
 public:
  const dirent* readEntry(DIR* folder) override {
    if (++reads == 3) throw std::runtime_error("out of memory");
    return SystemFolderCalls::readEntry(folder);
  }
  int reads = 0;
};

TEST(Listing, AnExceptionPartWayLeavesNoFolderOpen) {
  TempFolder folder;
  folder.write("MAP8142.ORD", "");
  ThrowingFolderCalls calls;
  PosixFileSystem files(folder.path(), calls);
  const int openBefore = openFiles();
  EXPECT_THROW(files.list("MAP*.ORD"), std::runtime_error);
  EXPECT_EQ(openFiles(), openBefore);
}

// The folder's only entry, so the last one read, cannot be measured (a link
// to nowhere); that is no fault of the listing, which then ends as usual.
TEST(Listing, AnEntryThatCannotBeMeasuredIsLeftOutWithoutAFault) {
  TempFolder folder;
  std::filesystem::create_symlink(folder.path() / "NOWHERE", folder.path() / "MAP8142.ORD");
  PosixFileSystem files(folder.path());
  EXPECT_EQ(files.list("MAP*.ORD"), std::vector<std::string>{});
}

// A link is not a plain file of the folder, even when it leads to one: it
// is not listed, as it would be refused when read.
TEST(Listing, ALinkToAPlainFileIsLeftOut) {
  TempFolder folder;
  folder.write("MAP8141.ORD", "");
  std::filesystem::create_symlink(folder.path() / "MAP8141.ORD", folder.path() / "MAP8142.ORD");
  PosixFileSystem files(folder.path());
  EXPECT_EQ(files.list("MAP*.ORD"), std::vector<std::string>{"MAP8141.ORD"});
}

TEST(FolderFlush, ARenameIsFlushedOnceWithTheFolderHoldingTheNewName) {
  WatchedFolder watched;
  watched.folder.write("MAP8142.TMP", "new");
  watched.files.rename("MAP8142.TMP", "MAP8142.ORD");
  EXPECT_EQ(watched.calls.flushes,
            std::vector<std::string>{"MAP8141.ORD MAP8142.ORD MAP8143.ORD MAP8144.ORD"});
  EXPECT_EQ(watched.folder.read("MAP8142.ORD"), "new");
}

TEST(FolderFlush, AFailedRenameIsNotFlushed) {
  WatchedFolder watched;
  EXPECT_THROW(watched.files.rename("MAP8142.TMP", "MAP8142.ORD"), Failure);
  EXPECT_TRUE(watched.calls.flushes.empty());
}

}  // namespace
}  // namespace quillon
