#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "files/requisition_definition.h"
#include "setup/header_screens.h"
#include "setup/requisition_defaults_screen.h"
#include "setup/setup_files.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::FileOperation;
using testing::firstRunRequisitionFile;
using testing::headerFileBytes;
using testing::pressEnter;
using testing::Rig;
using testing::valuesScreenKeeps;

const Key enter = Key::enter;

TEST(SetupFaults, AFullDiskWhileTheHeaderIsWrittenIsResumed) {
  Rig rig;
  const std::vector<std::string> old(19, "OLD");
  rig.folder.write("HEADSF34.DAT", headerFileBytes(old));
  rig.files.failAt(FileOperation::write, errors::diskFull);
  rig.console.press({"NEW", enter});
  pressEnter(rig.console, 18);
  rig.console.press({"R"});  // the error screen's Resume
  editSf344Header(rig.ctx);
  EXPECT_EQ(rig.console.row(3), "Disk is Full");
  std::vector<std::string> expected = old;
  expected[0] = "NEW";
  EXPECT_EQ(rig.folder.read("HEADSF34.DAT"), headerFileBytes(expected));
  EXPECT_EQ(rig.folder.names(), "HEADSF34.DAT");
}

TEST(SetupFaults, EscapeAtTheErrorScreenOfTheDefinitionLeavesTheOldFile) {
  Rig rig;
  rig.state.outputFormat = format::electronicMail;
  const std::string old = firstRunRequisitionFile(format::autodin);
  rig.folder.write("REQDEF.DAT", old);
  rig.files.failAt(FileOperation::rename, errors::writeProtected);
  pressEnter(rig.console, valuesScreenKeeps);
  rig.console.press({Key::escape});
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(3), "Disk Write Protected");
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), old);
}

TEST(SetupFaults, ADamagedHeaderFileIsReportedAndNotOverwritten) {
  Rig rig;
  const std::string damaged = "\"YES\"\r\n\"RR\"\r\n";
  rig.folder.write("HEADMILS.DAT", damaged);
  rig.console.press({Key::escape});
  EXPECT_THROW(editAutodinHeader(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(3), "Error Number 62 has occurred -- probably a Programming Error");
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), damaged);
}

}  // namespace
}  // namespace quillon
