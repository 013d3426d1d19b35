#include "maintain/erase_order_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/return_to_main_menu.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

const std::string prompt =
    "Map File(s) to Erase (.ORD), or type ALL [MAP    ]    (Press [ESC] to escape)";

// Order files, the temporary file of a rewrite and a settings file.
void writeFolder(Rig& rig) {
  for (const std::string name :
       {"MAP8141.ORD", "MAP8142.ORD", "MAP8150.ORD", "MAP8142.TMP", "REQDEF.DAT"}) {
    rig.folder.write(name, "\"x\"\r\n");
  }
}

struct EraseCase {
  const char* typed;
  const char* left;
};

TEST(EraseOrderFiles, DeletesExactlyTheMatchingOrderFiles) {
  const EraseCase cases[] = {
      {"ALL", "MAP8142.TMP REQDEF.DAT"},
      {"all", "MAP8142.TMP REQDEF.DAT"},
      {"MAP*", "MAP8142.TMP REQDEF.DAT"},
      {"MAP8142", "MAP8141.ORD MAP8142.TMP MAP8150.ORD REQDEF.DAT"},
      {"MAP814?", "MAP8142.TMP MAP8150.ORD REQDEF.DAT"},
      {"MAP9999", "MAP8141.ORD MAP8142.ORD MAP8142.TMP MAP8150.ORD REQDEF.DAT"},
  };
  for (const auto& c : cases) {
    Rig rig;
    writeFolder(rig);
    rig.console.type(c.typed);
    if (std::string(c.typed).size() < 7) rig.console.press(Key::enter);  // a full field ends itself
    eraseOrderFiles(rig.ctx);
    EXPECT_EQ(rig.folder.names(), c.left) << c.typed;
    EXPECT_EQ(rig.console.bells(), 0) << c.typed;
    EXPECT_EQ(rig.console.keysLeft(), 0u) << c.typed;
  }
}

TEST(EraseOrderFiles, AllThenTheListingIsEmpty) {
  Rig rig;
  writeFolder(rig);
  rig.console.press({"ALL", Key::enter});
  eraseOrderFiles(rig.ctx);
  rig.console.press({Key::escape});
  EXPECT_THROW(eraseOrderFiles(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(1), "These are the current Order (.ORD) files on your disk:");
  for (int row = 2; row <= 21; ++row) EXPECT_EQ(rig.console.row(row), "") << row;
  EXPECT_EQ(rig.console.row(22), prompt);
}

TEST(EraseOrderFiles, ShowsTheListingAndThePrompt) {
  Rig rig;
  rig.folder.write("MAP8142.ORD", "");
  rig.console.press({Key::escape});
  EXPECT_THROW(eraseOrderFiles(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.textAt(3, 1, 18), "MAP8142 .ORD      ");
  EXPECT_EQ(rig.console.row(22), prompt);
  EXPECT_EQ(rig.console.row(23), "");
}

struct RefusedCase {
  const char* typed;
  const char* why;
};

TEST(EraseOrderFiles, RefusedNamesSoundTheBellAndDeleteNothing) {
  const RefusedCase cases[] = {
      {"ABC", "not an order file name"},
      {"AL", "shorter than three characters"},
      {"MAP/*", "outside the folder"},
      {"MAP*/..", "outside the folder"},
      {"", "nothing typed"},
  };
  for (const auto& c : cases) {
    Rig rig;
    writeFolder(rig);
    std::filesystem::create_directory(rig.folder.path() / "MAPDIR");
    rig.folder.write("MAPDIR/MAP1.ORD", "");
    rig.console.type(c.typed);
    if (std::string(c.typed).size() < 7) rig.console.press(Key::enter);
    rig.console.press(Key::escape);
    EXPECT_THROW(eraseOrderFiles(rig.ctx), ReturnToMainMenu) << c.why;
    EXPECT_EQ(rig.console.bells(), 1) << c.why;
    EXPECT_EQ(rig.folder.names(),
              "MAP8141.ORD MAP8142.ORD MAP8142.TMP MAP8150.ORD MAPDIR REQDEF.DAT")
        << c.typed;
    EXPECT_TRUE(rig.folder.exists("MAPDIR/MAP1.ORD")) << c.typed;
  }
}

TEST(EraseOrderFiles, F1IsNoAnswer) {
  Rig rig;
  writeFolder(rig);
  rig.console.press({"MAP", Key::f1, Key::escape});
  EXPECT_THROW(eraseOrderFiles(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.folder.names(), "MAP8141.ORD MAP8142.ORD MAP8142.TMP MAP8150.ORD REQDEF.DAT");
}

TEST(EraseOrderFiles, EscapeDeletesNothing) {
  Rig rig;
  writeFolder(rig);
  rig.console.press({"MAP81", Key::escape});
  EXPECT_THROW(eraseOrderFiles(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.folder.names(), "MAP8141.ORD MAP8142.ORD MAP8142.TMP MAP8150.ORD REQDEF.DAT");
}

TEST(EraseOrderFiles, ADirectoryNamedLikeAnOrderFileIsLeftAlone) {
  Rig rig;
  std::filesystem::create_directory(rig.folder.path() / "MAP8160.ORD");
  rig.folder.write("MAP8161.ORD", "");
  rig.console.press({"ALL", Key::enter});
  eraseOrderFiles(rig.ctx);
  EXPECT_EQ(rig.folder.names(), "MAP8160.ORD");
}

TEST(EraseOrderFiles, AFileGoneBeforeItsDeletionIsNoError) {
  Rig rig;
  writeFolder(rig);
  rig.files.failAt(testing::FileOperation::remove, 53);
  rig.console.press({"MAP8142"});
  eraseOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_FALSE(rig.state.fileFound);
  EXPECT_EQ(rig.console.row(1), "These are the current Order (.ORD) files on your disk:");
}

TEST(EraseOrderFiles, AWriteProtectedDiskShowsTheErrorAndResumeDeletes) {
  Rig rig;
  writeFolder(rig);
  rig.files.failAt(testing::FileOperation::remove, 70);
  rig.console.press({"MAP8142", "R"});
  eraseOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.row(3), "Disk Write Protected");
  EXPECT_EQ(rig.folder.names(), "MAP8141.ORD MAP8142.TMP MAP8150.ORD REQDEF.DAT");
}

// The erase list is read whole or not at all: a read that fails part way
// shows the error screen, and Resume erases every order file.
TEST(EraseOrderFiles, AFailedReadOfTheEraseListIsResumedWhole) {
  Rig rig;
  writeFolder(rig);
  // The listing reads ".", "..", five names and the end; the erase list
  // fails on its fourth read.
  rig.folderCalls.failRead(8 + 4, EIO);
  rig.console.press({"ALL", Key::enter, "R"});
  eraseOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.row(3), "Device I/O Error");
  EXPECT_EQ(rig.folder.names(), "MAP8142.TMP REQDEF.DAT");
}

}  // namespace
}  // namespace quillon
