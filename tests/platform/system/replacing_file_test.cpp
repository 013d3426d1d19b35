// A file that takes another's place in one step: the path holds the whole
// new file or the old one, never a part, and nothing is left beside it.
#include "platform/system/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace quillon {
namespace {

using testing::errorOf;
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

}  // namespace
}  // namespace quillon
