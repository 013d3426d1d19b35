#include "print/print_order.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "shell/menu_functions.h"
#include "support/print_fixtures.h"
#include "support/rig.h"
#include "ui/memory_console.h"

namespace quillon {
namespace {

using testing::formFeed;
using testing::orderItems;
using testing::Rig;
using testing::sheetsOf;

// The file prompt with the name typed into its field.
std::string filePrompt(const std::string& typed) {
  return "Which Order (.ORD) File to Print? [" + typed + "]           (Press [ESC] to Escape)";
}

SalesAgentHeader agentHeader() {
  SalesAgentHeader header;
  header[SalesAgentHeader::from1] = "AGENT";
  header[SalesAgentHeader::purchaseOrderNo] = "A7";
  return header;
}

TEST(PrintOrder, PromptAndFieldOnRowTwentyTwo) {
  Rig rig;
  testing::writeOrderFile(rig.folder, orderItems(1));
  rig.console.press({"MA"});
  EXPECT_THROW(printOrder(rig.ctx), ConsoleClosed);
  EXPECT_EQ(rig.console.row(3), "MAP8142 .ORD");
  EXPECT_EQ(rig.console.row(22), filePrompt("MA"
                                            "P    "));
  EXPECT_EQ(rig.console.row(1), "These are the current Order (.ORD) files on your disk:");
}

TEST(PrintOrder, IsOptionFiveOfTheMainMenu) {
  EXPECT_EQ(menuFunction(5), &printOrder);
}

struct StopCase {
  int outputFormat;  // 0: no "REQDEF.DAT" at all
  bool writeHeaders;
  const char* message;
};

TEST(PrintOrder, StopMessagesEndTheRunBeforePrinting) {
  const StopCase cases[] = {
      {-1, true, "No Requisition Definition File Created!  Press a key and select Option 4"},
      {1, false, "No MILSTRIP Header File Created!  Press a key and select Option 4"},
      {2, false, "No SF344 Header File Created!  Press a key and select Option 4"},
      {3, false, "No Sales Agent Header File Created!  Press a key and select Option 4"},
      {0, true, "A Bad Value for your type of order was read!  Press a key and select Option 4"},
      {5, true, "A Bad Value for your type of order was read!  Press a key and select Option 4"},
  };
  for (const auto& c : cases) {
    Rig rig;
    if (c.outputFormat >= 0) testing::writeRequisitionDefinitionFile(rig.folder, c.outputFormat);
    if (c.writeHeaders) {
      testing::writeHeader(rig.folder, testing::shortAutodinHeader());
      testing::writeHeader(rig.folder, Sf344Header{});
      testing::writeHeader(rig.folder, agentHeader());
    }
    testing::writeOrderFile(rig.folder, orderItems(2));
    // ESC has no meaning of its own at a stop message.
    rig.console.press({"MAP8142", Key::escape});
    EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu) << c.message;
    EXPECT_EQ(rig.console.row(23), c.message);
    EXPECT_EQ(rig.console.row(22), filePrompt("MAP8142"));
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    EXPECT_EQ(rig.printer.printed, "");
    EXPECT_EQ(rig.printer.runs, 1) << c.message;
  }
}

TEST(PrintOrder, ElectronicMailNeedsNoHeaderAndIsSentNotPrinted) {
  Rig rig;
  rig.state.mailAddresses.to = "orders@example.org";
  testing::writeRequisitionDefinitionFile(rig.folder, format::electronicMail);
  testing::writeOrderFile(rig.folder, orderItems(2));
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, "");
  EXPECT_EQ(rig.mail.sent.size(), 1u);
  EXPECT_EQ(rig.state.outputFormat, format::electronicMail);
  EXPECT_EQ(rig.console.row(22), filePrompt("MAP8142"));
  EXPECT_EQ(rig.folder.names(), "MAP8142.ORD REQDEF.DAT");
}

TEST(PrintOrder, LoadsTheDefinitionIntoTheWorkingFieldsAndFlags) {
  Rig rig;
  std::string definition = "4\r\n\"W12ABC\",1\r\n\"A0D\",0\r\n";
  for (int entry = 3; entry <= 15; ++entry) definition += "\"\",0\r\n";
  rig.folder.write("REQDEF.DAT", definition);
  testing::writeOrderFile(rig.folder, orderItems(1));
  rig.state.order.docId = "OLD";
  rig.state.mailAddresses.to = "orders@example.org";
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.state.order.requisitioner, "W12ABC");
  EXPECT_EQ(rig.state.order.docId, "A0D");
  EXPECT_EQ(rig.state.jumpOver[0], 1);
}

TEST(PrintOrder, NameWithoutMapBeepsAndAMissingFileIsReported) {
  Rig rig;
  testing::writeRequisitionDefinitionFile(rig.folder, format::electronicMail);
  testing::writeOrderFile(rig.folder, orderItems(1));
  rig.console.press({"XYZ1234", "MAP9999"});
  EXPECT_THROW(printOrder(rig.ctx), ConsoleClosed);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.console.row(22), filePrompt("MAP9999"));
  EXPECT_EQ(rig.console.row(23), "*** File Not in Current Directory, Try Again ***");
  // Still in the field.
  EXPECT_EQ(rig.console.screen().cursorRow(), 22);
  EXPECT_EQ(rig.console.screen().cursorColumn(), 36);

  Rig again;
  testing::writeRequisitionDefinitionFile(again.folder, format::electronicMail);
  testing::writeOrderFile(again.folder, orderItems(1));
  again.state.mailAddresses.to = "orders@example.org";
  // A name leading out of the folder is refused like any other; RETURN on
  // the empty field too.
  again.console.press({"MAP/../", Key::enter, "MAP9999", "MAP8142", "x"});
  printOrder(again.ctx);
  EXPECT_EQ(again.console.bells(), 2);
  EXPECT_EQ(again.console.keysLeft(), 0u);
}

TEST(PrintOrder, AnySevenCharactersBeginningWithMapNameTheFile) {
  Rig rig;
  testing::writeRequisitionDefinitionFile(rig.folder, format::electronicMail);
  testing::writeOrderFile(rig.folder, orderItems(1), "MAPAB.ORD");
  testing::writeOrderFile(rig.folder, orderItems(1), "MAPAB-Z.ORD");
  rig.state.mailAddresses.to = "orders@example.org";
  // F1 has no field to go back to: a name cut short by it is refused.
  rig.console.press({"MAPAB", Key::f1, "MAPAB-Z", "x"});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.row(22), filePrompt("MAPAB-Z"));
  EXPECT_EQ(rig.mail.orderFileName, "MAPAB-Z.ORD");
}

TEST(PrintOrder, EscapeAtTheFilePromptReturnsToTheMenu) {
  Rig rig;
  rig.console.press({"MAP", Key::escape});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.printer.runs, 1);
}

// How many of the process's open files are the named file of a test folder.
int openDescriptorsOf(const std::string& name) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.filename() == name) ++count;
  }
  return count;
}

// Fifteen plain items and a folded one: the folded item's second line waits
// for page 2 when page 1 is full.
void writeTwoPageMessage(Rig& rig) {
  testing::writeRequisitionDefinitionFile(rig.folder, format::autodin);
  testing::writeHeader(rig.folder, testing::shortAutodinHeader());
  std::vector<OrderRecord> order = orderItems(17);
  order[15].managementCode = "F";
  testing::writeOrderFile(rig.folder, order);
}

// A printer of sheets shows the checklist and waits at the end of every
// sheet; a document takes every sheet as it comes, with the same bytes. Each
// run tells the printer its kind before its first byte.
TEST(PrintOrder, OnlyPaperHasTheChecklistAndThePagePrompts) {
  struct Case {
    int outputFormat;
    int items;
    std::vector<MemoryConsole::Keystroke> ownScreens;  // after the file name
    RunKind kind;
  };
  const Case cases[] = {
      {format::autodin, 17, {Key::enter, Key::enter}, RunKind::autodin},
      {format::sf344, 17, {}, RunKind::sf344},
      {format::salesAgent, 37, {}, RunKind::salesAgent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputFormat);
    std::string printedOnPaper;
    for (const bool onPaper : {true, false}) {
      Rig rig;
      rig.printer.onPaper = onPaper;
      testing::writeRequisitionDefinitionFile(rig.folder, c.outputFormat);
      testing::writeHeader(rig.folder, testing::shortAutodinHeader());
      testing::writeHeader(rig.folder, Sf344Header{});
      testing::writeHeader(rig.folder, agentHeader());
      testing::writeOrderFile(rig.folder, orderItems(c.items));
      rig.console.type("MAP8142");
      for (const auto& key : c.ownScreens) rig.console.press({key});
      // The checklist, then the two page prompts.
      if (onPaper) rig.console.press({"C", "x", "x"});
      EXPECT_NO_THROW(printOrder(rig.ctx)) << rig.console.dump();
      EXPECT_EQ(rig.console.keysLeft(), 0u) << "on paper: " << onPaper;
      EXPECT_EQ(sheetsOf(rig.printer.printed).size(), 2u);
      EXPECT_EQ(rig.printer.runKinds, std::vector<RunKind>{c.kind});
      if (onPaper) {
        printedOnPaper = rig.printer.printed;
      } else {
        EXPECT_EQ(rig.printer.printed, printedOnPaper);
      }
    }
  }
}

TEST(PrintOrder, EscapeAtThePagePromptClosesTheFileAndTheNextRunStartsAfresh) {
  Rig rig;
  writeTwoPageMessage(rig);
  rig.console.press({"MAP8142", Key::enter, Key::enter, "C", Key::escape});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  const std::string firstRun = rig.printer.printed;
  EXPECT_EQ(sheetsOf(firstRun).size(), 1u);
  EXPECT_EQ(rig.printer.runs, 1);
  // The printer learns the run's order before its first byte.
  EXPECT_EQ(rig.printer.runNames, std::vector<std::string>{"MAP8142.ORD"});
  EXPECT_EQ(openDescriptorsOf("MAP8142.ORD"), 0);

  rig.printer.printed.clear();
  rig.state.autodinHeader = {};
  rig.console.press({"MAP8142", Key::enter, Key::enter, "C", Key::enter, Key::enter});
  printOrder(rig.ctx);
  const auto sheets = sheetsOf(rig.printer.printed);
  ASSERT_EQ(sheets.size(), 2u);
  // Page 1 is the same again, and its item counter starts from 1 again.
  EXPECT_EQ(sheets[0] + formFeed, firstRun);
  EXPECT_NE(sheets[0].find("\r\n1.  A0D/"), std::string::npos);
  EXPECT_NE(sheets[1].find("\r\nNS/BLNK/P01/15/999/2B/BLNK/F.\r\n"), std::string::npos);
  EXPECT_EQ(rig.printer.runs, 2);
}

TEST(PrintOrder, PrinterFaultShowsTheErrorScreenAndResumeRepeatsTheOutput) {
  Rig clean;
  testing::writeRequisitionDefinitionFile(clean.folder, format::salesAgent);
  testing::writeHeader(clean.folder, agentHeader());
  testing::writeOrderFile(clean.folder, orderItems(3));
  clean.console.press({"MAP8142", "C", Key::enter});
  printOrder(clean.ctx);

  Rig rig;
  testing::writeRequisitionDefinitionFile(rig.folder, format::salesAgent);
  testing::writeHeader(rig.folder, agentHeader());
  testing::writeOrderFile(rig.folder, orderItems(3));
  rig.printer.failNextWrites(errors::outOfPaper, 2);
  // Out of paper twice: Resume, then RETURN (also Resume).
  rig.console.press({"MAP8142", "C", "R", Key::enter, Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, clean.printer.printed);
  EXPECT_EQ(rig.printer.runs, 1);
}

TEST(PrintOrder, DiskFaultOpeningTheOrderFileForThePrintingIsResumed) {
  Rig clean;
  writeTwoPageMessage(clean);
  clean.console.press({"MAP8142", Key::enter, Key::enter, "C", Key::enter, Key::enter});
  printOrder(clean.ctx);

  Rig rig;
  writeTwoPageMessage(rig);
  // Opens: the prompt's probe, the definition, the header, then the
  // counting pass, whose open the page loop reads on.
  rig.files.failAt(testing::FileOperation::openForReading, errors::diskNotReady, 4);
  rig.console.press({"MAP8142", Key::enter, Key::enter, "C", "R", Key::enter, Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(3), "Disk Not Ready");
  EXPECT_EQ(rig.printer.printed, clean.printer.printed);
}

TEST(PrintOrder, EscapeOnThePrinterErrorScreenEndsTheRun) {
  Rig rig;
  testing::writeRequisitionDefinitionFile(rig.folder, format::sf344);
  testing::writeHeader(rig.folder, Sf344Header{});
  testing::writeOrderFile(rig.folder, orderItems(3));
  rig.printer.failNextWrites(errors::printerTimeout, 1);
  rig.console.press({"MAP8142", "C", Key::escape});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(rig.printer.printed, "");
  EXPECT_EQ(rig.printer.runs, 1);
}

TEST(PrintOrder, OrderFileLongerThanAnyBufferIsPrintedPageByPage) {
  Rig rig;
  testing::writeRequisitionDefinitionFile(rig.folder, format::salesAgent);
  testing::writeHeader(rig.folder, agentHeader());
  testing::writeOrderFile(rig.folder, orderItems(400));
  rig.console.press({"MAP8142", "C"});
  for (int sheet = 0; sheet < 12; ++sheet) rig.console.press({Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(sheetsOf(rig.printer.printed).size(), 12u);
  EXPECT_EQ(rig.console.row(22),
            std::string(16, ' ') + "Page 12 is completed.     This is the Last Page!");
  // The order file is opened at the prompt and for the counting pass, whose
  // open the page loop goes on reading; the definition and the header once
  // each.
  EXPECT_EQ(rig.files.calls(testing::FileOperation::openForReading), 2 + 2);
}

}  // namespace
}  // namespace quillon
