// The location on the error screen of a number without a text of its own:
// the line of the failing step, what it was doing and the file it was doing
// it to, so the same number from two files reads differently.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/attempt.h"
#include "files/header_files.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "platform/print/printer_setting.h"
#include "platform/system/posix_file_system.h"
#include "shell/error_screen.h"
#include "support/failure_of.h"
#include "support/gone_folder.h"
#include "support/item_saved_into_gone_folder.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::failureOf;
using testing::FileOperation;
using testing::Rig;

const std::string manualRow =
    "Look up the error under ERROR CODES in the QUILLON manual (man quillon).";

// Row 4 of a generic report, with the line number in it replaced by "N".
std::string locationRow(const Rig& rig) {
  return std::regex_replace(rig.console.row(4), std::regex("^Occurred on Line  [0-9]+ "),
                            "Occurred on Line  N ");
}

TEST(FailureLocation, TheGenericLinesNameTheLineTheStepAndItsFile) {
  Rig rig;
  rig.console.press({"R"});
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::inputPastEnd, "reading", "REQDEF.DAT"),
                                32);
  EXPECT_EQ(rig.console.row(3), "Error Number 62 has occurred -- probably a Programming Error");
  EXPECT_EQ(rig.console.row(4), "Occurred on Line  32 reading REQDEF.DAT");
  EXPECT_EQ(rig.console.row(5), "");
  EXPECT_EQ(rig.console.row(6), manualRow);
  EXPECT_EQ(rig.console.row(22), "(R)esume or (A)bort [R]");
}

TEST(FailureLocation, AStepTooLongForItsRowIsCutSoTheReportKeepsItsRows) {
  Rig rig;
  rig.console.press({"R"});
  const std::string name(100, 'X');
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::otherSystemError, "opening", name), 123);
  const std::string start = "Occurred on Line  123 opening ";
  EXPECT_EQ(rig.console.row(4), start + std::string(79 - start.size(), 'X'));
  EXPECT_EQ(rig.console.row(5), "");
  EXPECT_EQ(rig.console.row(6), manualRow);
}

TEST(FailureLocation, ANumberWithItsOwnTextKeepsItsScreen) {
  Rig rig;
  rig.console.press({"R"});
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::diskFull, "appending to", "MAP8142.ORD"),
                                7);
  EXPECT_EQ(rig.console.row(3), "Disk is Full");
  EXPECT_EQ(rig.console.row(4), "");
  EXPECT_EQ(rig.console.row(5), manualRow);
}

// Which name is bad matters as much as which printer timed out: a bad file
// name, and a folder that cannot lock, show their location on a row of its
// own below the text.
TEST(FailureLocation, ABadFileNameAndALockThatCannotBeTakenShowTheirLocation) {
  struct Case {
    int number;
    const char* text;
    const char* doing;
    const char* file;
  };
  const Case cases[] = {{errors::badFileName, "Bad File Name", "reading", "MAP8142.ORD"},
                        {errors::noFileLocks, "Disk Cannot Lock Files", "locking", "QUILLON.LCK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Rig rig;
    rig.console.press({"R"});
    rig.errorScreen.handleFailure(rig.ctx, Failure(c.number, c.doing, c.file), 7);
    EXPECT_EQ(rig.console.row(3), c.text);
    EXPECT_EQ(rig.console.row(4), std::string("Occurred on Line  7 ") + c.doing + " " + c.file);
    EXPECT_EQ(rig.console.row(5), "");
    EXPECT_EQ(rig.console.row(6), manualRow);
  }
}

TEST(FailureLocation, TheManualLineFitsItsRow) {
  EXPECT_LT(manualRow.size(), 80u);
}

TEST(FailureLocation, TheSameNumberFromTwoSettingsFilesReadsDifferently) {
  Rig definitionRig;
  definitionRig.folder.write(requisitionDefinitionFileName, "2\r\n\"W12ABC\",1\r\n");
  definitionRig.console.press({"A"});
  EXPECT_THROW(readRequisitionDefinition(definitionRig.ctx), ProgramAbort);

  Rig headerRig;
  headerRig.folder.write("HEADSALE.DAT", "\"ONLY LINE\"\r\n");
  headerRig.console.press({"A"});
  SalesAgentHeader header;
  EXPECT_THROW(readHeaderFile(headerRig.ctx, header), ProgramAbort);

  for (const Rig* rig : {&definitionRig, &headerRig}) {
    EXPECT_EQ(rig->console.row(3), "Error Number 62 has occurred -- probably a Programming Error");
  }
  EXPECT_EQ(locationRow(definitionRig), "Occurred on Line  N reading REQDEF.DAT");
  EXPECT_EQ(locationRow(headerRig), "Occurred on Line  N reading HEADSALE.DAT");
}

TEST(FailureLocation, ABadNumberInASettingsFileNamesTheFile) {
  Rig rig;
  rig.folder.write("HEADMILS.DAT", "\"A\"\r\n");
  rig.folder.write(requisitionDefinitionFileName, "X\r\n");
  rig.console.press({"A"});
  EXPECT_THROW(readRequisitionDefinition(rig.ctx), ProgramAbort);
  EXPECT_EQ(rig.console.row(3), "Error Number 75 has occurred -- probably a Programming Error");
  EXPECT_EQ(locationRow(rig), "Occurred on Line  N reading REQDEF.DAT");
}

TEST(FailureLocation, AFaultOfTheFileItselfIsNamedByTheOperationThatFailed) {
  Rig rig;
  rig.folder.write(requisitionDefinitionFileName, "2\r\n");
  rig.files.failAt(FileOperation::read, errors::otherSystemError);
  rig.console.press({"A"});
  EXPECT_THROW(readRequisitionDefinition(rig.ctx), ProgramAbort);
  EXPECT_EQ(locationRow(rig), "Occurred on Line  N reading REQDEF.DAT");
}

using testing::GoneFolder;

TEST(FailureLocation, TheFileSystemNamesWhatItWasDoingAndToWhichFile) {
  GoneFolder gone;
  EXPECT_EQ(failureOf([&] { gone.files.openForAppending("MAP8142.ORD"); }).step(),
            "appending to MAP8142.ORD");
  EXPECT_EQ(failureOf([&] { gone.files.openForWriting("REQDEF.NEW"); }).step(),
            "creating REQDEF.NEW");
  EXPECT_EQ(failureOf([&] { gone.files.rename("MAP8142.TMP", "MAP8142.ORD"); }).step(),
            "renaming MAP8142.TMP");
  EXPECT_EQ(failureOf([&] { gone.files.list("MAP*.ORD"); }).step(), "listing MAP*.ORD");
  EXPECT_EQ(failureOf([&] { gone.files.freeBytes(); }).step(), "measuring the free space");

  testing::TempFolder folder;
  PosixFileSystem files(folder.path());
  std::filesystem::create_directory(folder.path() / "MAP8142.ORD");
  const Failure readingAFolder = failureOf([&] {
    char byte = 0;
    files.openForReading("MAP8142.ORD")->read(&byte, 1);
  });
  EXPECT_EQ(readingAFolder.number(), errors::badFileName);
  EXPECT_EQ(readingAFolder.step(), "reading MAP8142.ORD");
}

TEST(FailureLocation, AnItemSavedIntoAGoneFolderNamesTheOrderFile) {
  const testing::ItemSavedIntoGoneFolder saved;
  const MemoryConsole& console = saved.copy.console;
  EXPECT_TRUE(saved.returnedToMainMenu);
  EXPECT_EQ(console.row(3), "Error Number 76 has occurred -- probably a Programming Error");
  EXPECT_TRUE(std::regex_match(console.row(4),
                               std::regex("Occurred on Line  [0-9]+ appending to MAP8142.ORD")))
      << console.row(4);
}

TEST(FailureLocation, PrinterFaultsNameTheFileOrTheCommand) {
  testing::TempFolder folder;
  const std::string path = (folder.path() / "spool" / "LPT1.PRN").string();
  FilePrinter file(path);
  const Failure unavailable = failureOf([&] { file.write("x"); });
  EXPECT_EQ(unavailable.number(), errors::deviceUnavailable);
  EXPECT_EQ(unavailable.step(), "opening " + path);

  CommandPrinter command({"quillon-no-such-spooler", "-d", "office"});
  const Failure notStarted = failureOf([&] { command.write("x"); });
  EXPECT_EQ(notStarted.number(), errors::deviceUnavailable);
  EXPECT_EQ(notStarted.step(), "starting quillon-no-such-spooler");
}

TEST(FailureLocation, AFailureKeepsTheStepItNamesWhenACallerNamesAnother) {
  const Failure inner(errors::otherSystemError, "flushing", "REQDEF.NEW");
  EXPECT_EQ(inner.inStep("reading", "REQDEF.DAT").step(), "flushing REQDEF.NEW");
  EXPECT_EQ(Failure(errors::inputPastEnd).inStep("reading", "REQDEF.DAT").step(),
            "reading REQDEF.DAT");
  EXPECT_EQ(Failure(errors::inputPastEnd).inStep("reading", "REQDEF.DAT").number(),
            errors::inputPastEnd);
}

}  // namespace
}  // namespace quillon
