// Which failures of the operating system are the silent "file not found"
// and which are shown on the error screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/attempt.h"
#include "platform/system/posix_file_system.h"
#include "support/failure_of.h"
#include "support/gone_folder.h"
#include "support/item_saved_into_gone_folder.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::errorOf;

using testing::GoneFolder;

struct Case {
  const char* step;
  std::function<void(FileSystem&)> run;
  int number;
};

TEST(ErrorNumbers, AMissingEntryIsFileNotFoundOnlyWhereAFileMayBeAbsent) {
  const Case cases[] = {
      {"open for reading", [](FileSystem& f) { f.openForReading("MAP8142.ORD"); },
       errors::fileNotFound},
      {"delete", [](FileSystem& f) { f.remove("MAP8142.ORD"); }, errors::fileNotFound},
      {"create", [](FileSystem& f) { f.openForWriting("REQDEF.NEW"); }, errors::otherSystemError},
      {"open for appending", [](FileSystem& f) { f.openForAppending("MAP8142.ORD"); },
       errors::otherSystemError},
      {"rename", [](FileSystem& f) { f.rename("MAP8142.TMP", "MAP8142.ORD"); },
       errors::otherSystemError},
  };
  for (const auto& c : cases) {
    GoneFolder folder;
    EXPECT_EQ(errorOf([&] { c.run(folder.files); }), c.number) << c.step;
  }
}

TEST(ErrorNumbers, RenamingAFileThatIsNotThereIsShown) {
  testing::TempFolder folder;
  PosixFileSystem files(folder.path());
  EXPECT_EQ(errorOf([&] { files.rename("MAP8142.TMP", "MAP8142.ORD"); }), errors::otherSystemError);
}

// Saving an item into a folder that has gone shows the error screen instead
// of going on as if the item had been written.
TEST(ErrorNumbers, AnItemSavedIntoAGoneFolderIsReported) {
  const testing::ItemSavedIntoGoneFolder saved;
  EXPECT_TRUE(saved.returnedToMainMenu);
  EXPECT_EQ(saved.copy.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(saved.copy.console.row(3),
            "Error Number 76 has occurred -- probably a Programming Error");
}

}  // namespace
}  // namespace quillon
