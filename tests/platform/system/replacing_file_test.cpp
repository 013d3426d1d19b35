// A file that takes another's place in one step: the path holds the whole
// new file or the old one, never a part, and nothing is left beside it.
#include "platform/system/replacing_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/failure.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace quillon {
namespace {

using testing::errorOf;
using testing::failureOf;
using testing::TempFolder;

void writeAll(const ReplacingFile& file, const std::string& text) {
  ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(ReplacingFile, TakesThePathsPlaceWithNothingLeftBeside) {
  TempFolder folder;
  folder.write("out.pdf", "old");
  ReplacingFile file((folder.path() / "out.pdf").string(), errors::deviceUnavailable);
  writeAll(file, "new");
  EXPECT_EQ(folder.read("out.pdf"), "old");
  file.replace();
  EXPECT_EQ(folder.read("out.pdf"), "new");
  EXPECT_EQ(folder.names(), "out.pdf");
}

TEST(ReplacingFile, OneGivenUpLeavesTheOldFileAsItWas) {
  TempFolder folder;
  folder.write("out.pdf", "old");
  {
    ReplacingFile file((folder.path() / "out.pdf").string(), errors::deviceUnavailable);
    writeAll(file, "half");
  }
  EXPECT_EQ(folder.read("out.pdf"), "old");
  EXPECT_EQ(folder.names(), "out.pdf");
}

// Other users of a shared folder may go on changing what one of them made.
TEST(ReplacingFile, GetsTheModeANewFileGets) {
  TempFolder folder;
  const mode_t before = ::umask(002);
  ReplacingFile file((folder.path() / "out.eml").string(), errors::deviceUnavailable);
  file.replace();
  ::umask(before);
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / "out.eml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0664u);
}

TEST(ReplacingFile, AMissingFolderIsTheFaultTheCallerNames) {
  TempFolder folder;
  const auto path = (folder.path() / "gone" / "out.pdf").string();
  EXPECT_EQ(errorOf([&] { ReplacingFile file(path, errors::deviceUnavailable); }),
            errors::deviceUnavailable);
}

// Where the folder's file system has no unnamed files the new file is
// written in the temporary folder and copied beside the path only when it
// is whole: while it is written nothing stands beside the path either.
TEST(ReplacingFile, WithoutUnnamedFilesInTheFolderNothingStandsBesideWhileItIsWritten) {
  for (const bool beside : {true, false}) {
    SCOPED_TRACE(beside ? "unnamed beside" : "copied when whole");
    TempFolder folder;
    folder.write("out.pdf", "old");
    ReplacingFile file((folder.path() / "out.pdf").string(), errors::deviceUnavailable, beside);
    // More than one block of the copy.
    const std::string text(3 * 1024 * 1024 + 5, 'n');
    writeAll(file, text);
    EXPECT_EQ(folder.names(), "out.pdf");
    file.replace();
    EXPECT_EQ(folder.read("out.pdf"), text);
    EXPECT_EQ(folder.names(), "out.pdf");
  }
}

// A name as long as the file system takes: the temporary's name is short
// whatever the path's.
TEST(ReplacingFile, ANameAsLongAsTheSystemTakes) {
  TempFolder folder;
  const std::string name = std::string(251, 'x') + ".pdf";
  ReplacingFile file((folder.path() / name).string(), errors::deviceUnavailable);
  writeAll(file, "new");
  file.replace();
  EXPECT_EQ(folder.read(name), "new");
  EXPECT_EQ(folder.names(), name);
}

// A path that is a link (relative, through a second link) keeps its link;
// the file it points to is replaced in its own folder, in one step there.
TEST(ReplacingFile, APathThatIsALinkReplacesTheFileItPointsTo) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "documents");
  folder.write("documents/order.pdf", "old");
  std::filesystem::create_symlink("order.pdf", folder.path() / "documents" / "latest.pdf");
  std::filesystem::create_symlink("documents/latest.pdf", folder.path() / "out.pdf");
  ReplacingFile file((folder.path() / "out.pdf").string(), errors::deviceUnavailable);
  writeAll(file, "new");
  file.replace();
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "out.pdf"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "documents" / "latest.pdf"));
  EXPECT_EQ(folder.read("documents/order.pdf"), "new");
  EXPECT_EQ(folder.names(), "documents out.pdf");
  // A link to nothing yet: the file is made where it points.
  std::filesystem::create_symlink("documents/first.pdf", folder.path() / "first.pdf");
  ReplacingFile first((folder.path() / "first.pdf").string(), errors::deviceUnavailable);
  first.replace();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "documents" / "first.pdf"));
}

// A temporary that a kill left in the moment before its rename goes with
// the next file of the same path; one that a live program holds stays.
TEST(ReplacingFile, TheNextFileOfThePathRemovesWhatAKillLeft) {
  TempFolder folder;
  const std::string prefix = temporaryNamePrefix("out.pdf");
  folder.write(prefix + "Kill3d", "half");
  folder.write(prefix + "LiveOn", "being written");
  folder.write(temporaryNamePrefix("other.pdf") + "Other1", "another path's");
  const int live = ::open((folder.path() / (prefix + "LiveOn")).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ReplacingFile file((folder.path() / "out.pdf").string(), errors::deviceUnavailable);
  file.replace();
  ::close(live);
  EXPECT_EQ(folder.names(),
            temporaryNamePrefix("other.pdf") + "Other1 " + prefix + "LiveOn out.pdf");
}

// The faults of a path name it, and say what is wrong with it.
TEST(ReplacingFile, AFaultOfThePathSaysWhatIsWrong) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "a-folder.pdf");
  folder.write("plain", "");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {(folder.path() / "gone" / "out.pdf").string(), "no such folder"},
      {(folder.path() / "plain" / "out.pdf").string(), "no such folder"},
      {(folder.path() / "a-folder.pdf").string(), "a folder has this name"},
      {(folder.path() / std::string(256, 'x')).string(), "the name is too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Failure failure =
        failureOf([&] { ReplacingFile file(c.path, errors::deviceUnavailable); });
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
    EXPECT_EQ(failure.step(), "creating " + c.path);
    EXPECT_EQ(failure.reason(), c.reason);
  }
}

TEST(ReplacingFile, AFolderThatMayNotBeWrittenSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder is writable for root";
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "read-only");
  ::chmod((folder.path() / "read-only").c_str(), 0555);
  const std::string path = (folder.path() / "read-only" / "out.pdf").string();
  const Failure failure = failureOf([&] { ReplacingFile file(path, errors::deviceUnavailable); });
  EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  EXPECT_EQ(failure.reason(), "the folder may not be written");
}

}  // namespace
}  // namespace quillon
