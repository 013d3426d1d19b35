// Printing through a real spooler: the program in tmux prints to
// QUILLON_PRINTER='|lp -h HOST:PORT -d QUEUE ...' on a private CUPS
// scheduler with a cups-pdf queue. The same run is made once more with the
// default printer file LPT1.PRN; the job the spooler took must hold exactly
// those bytes, and its PDF one page per printed sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/menu_steps.h"
#include "e2e/private_cups.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

// The wide forms need 17 characters to the inch to keep their 132 columns
// on one line of A4 or Letter; 8 lines to the inch keep every sheet on one
// page.
const std::string printOptions = " -o cpi=17 -o lpi=8";

Sf344Header formHeader() {
  Sf344Header header;
  header[Sf344Header::signature1] = "J DOE";
  header[Sf344Header::signature2] = "SUPPLY OFFICER";
  header[Sf344Header::remarks1] = "DELIVER TO BLDG 12";
  return header;
}

SalesAgentHeader agentHeader() {
  SalesAgentHeader header;
  header[SalesAgentHeader::from1] = "EXAMPLE MAP SALES";
  header[SalesAgentHeader::purchaseOrderNo] = "PO-0042";
  header[SalesAgentHeader::shipTo1] = "ZEBCUST FORT EXAMPLE";
  header[SalesAgentHeader::shipTo2] = "BLDG 12";
  return header;
}

// One print run, from the prepared folder to the main menu after it.
struct PrintRun {
  const char* name;
  // Option 4's number for the format, 0 for a review, which needs none.
  int format;
  int headerFields;          // the fields of the format's header screen
  const char* headerScreen;  // the title of that screen
  int items;                 // items in the order file
  std::string printerOptions;
};

// Test names and failures show the run by its name.
void PrintTo(const PrintRun& run, std::ostream* out) {
  *out << run.name;
}

void prepareFolder(const TempFolder& folder, const PrintRun& run) {
  // Electronic mail stands in REQDEF.DAT until option 4 chooses the format.
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::electronicMail, standardDefaults(), {}));
  writeHeader(folder, sampleAutodinHeader());
  writeHeader(folder, formHeader());
  writeHeader(folder, agentHeader());
  writeOrderFile(folder, orderItems(run.items));
}

void pressEnter(TmuxSession& terminal, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " Enter";
  terminal.sendKeys(keys);
}

// Option 4 with the files prepared: the format is chosen, and RETURN keeps
// every value the two screens show.
void chooseFormat(TmuxSession& terminal, const PrintRun& run) {
  terminal.type("4");
  ASSERT_TRUE(terminal.waitFor("*** SYSTEM DEFAULTS MENU ***")) << terminal.capture();
  terminal.type(std::to_string(run.format));
  ASSERT_TRUE(terminal.waitFor(run.headerScreen)) << terminal.capture();
  pressEnter(terminal, run.headerFields);
  ASSERT_TRUE(terminal.waitFor("DEFAULT REQUISITION VALUES")) << terminal.capture();
  pressEnter(terminal, 2 * defaultEntryCount);
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.folder().read(requisitionDefinitionFileName).substr(0, 3),
            std::to_string(run.format) + "\r\n");
}

// Option 5 for the order file, each sheet taken at the page prompt.
void printOrder(TmuxSession& terminal, const PrintRun& run, int sheets) {
  chooseTheOrderToPrint(terminal);
  if (run.format == format::autodin) {
    ASSERT_TRUE(terminal.waitFor("DATE/TIME BLOCK [")) << terminal.capture();
    // A group typed over the clock's keeps both runs alike whatever the
    // minute; its month and year still come from the clock.
    terminal.type("010203Z");
    terminal.sendKeys("Enter");
  }
  ASSERT_TRUE(terminal.waitFor(checklist)) << terminal.capture();
  terminal.type("c");
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    ASSERT_TRUE(terminal.waitFor("Page " + std::to_string(sheet) + " is completed."))
        << terminal.capture();
    terminal.type("x");
  }
}

// Option 2 to the printer, as a checklist.
void printReview(TmuxSession& terminal) {
  reviewOnThePrinter(terminal, "C");
  terminal.type("c");
}

// Runs the program in a fresh folder with the printer setting and makes
// the print run; returns what the folder's LPT1.PRN holds afterwards.
std::string makeRun(const PrintRun& run, int sheets, const std::string& printer) {
  const std::string environment = printer.empty() ? "" : "QUILLON_PRINTER='" + printer + "'";
  TmuxSession terminal(environment);
  prepareFolder(terminal.folder(), run);
  EXPECT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  if (run.format == 0) {
    printReview(terminal);
  } else {
    chooseFormat(terminal, run);
    printOrder(terminal, run, sheets);
  }
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle, std::chrono::seconds(20))) << terminal.capture();
  endWithOptionNine(terminal);
  return terminal.folder().exists("LPT1.PRN") ? terminal.folder().read("LPT1.PRN") : "";
}

class PrintingThroughCups : public ::testing::TestWithParam<PrintRun> {
 protected:
  void SetUp() override {
    if (const auto why = PrivateCups::whyItCannotRun()) {
      GTEST_SKIP() << "no private CUPS scheduler on this machine: " << *why;
    }
    try {
      cups_ = std::make_unique<PrivateCups>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << "cupsd cannot run on this machine: " << e.what();
    }
    const auto notAdded = cups_->addQueue();
    ASSERT_FALSE(notAdded.has_value()) << *notAdded;
  }

  std::unique_ptr<PrivateCups> cups_;
};

TEST_P(PrintingThroughCups, TheJobHoldsThePrintedBytesAndThePdfOnePagePerSheet) {
  const PrintRun& run = GetParam();
  const int sheets = run.format == 0 ? 1 : (run.format == format::sf344 ? 2 : 1);

  const std::string printed = makeRun(run, sheets, "");
  ASSERT_FALSE(printed.empty());
  const std::string command =
      "|lp -h " + cups_->server() + " -d " + cups_->queue() + run.printerOptions;
  EXPECT_EQ(makeRun(run, sheets, command), "");  // nothing went to the file

  ASSERT_TRUE(cups_->waitForJobs(1)) << cups_->diagnosis();
  const std::vector<std::string> jobs = cups_->spooledDocuments();
  ASSERT_EQ(jobs.size(), 1u) << cups_->diagnosis();
  EXPECT_EQ(jobs[0], printed);

  // Every printed sheet ends with a form feed; the review listing has none
  // and is one page.
  const auto formFeeds = std::count(printed.begin(), printed.end(), '\x0C');
  EXPECT_EQ(formFeeds, run.format == 0 ? 0 : sheets);
  EXPECT_EQ(cups_->pdfPages(), std::vector<int>{sheets}) << cups_->diagnosis();
}

INSTANTIATE_TEST_SUITE_P(
    ThreeFormsAndAReview, PrintingThroughCups,
    ::testing::Values(PrintRun{"AutodinMessage", format::autodin, 20,
                               "HEADERS AND FOOTERS SCREEN (AUTODIN)", 3, ""},
                      PrintRun{"StandardForm344", format::sf344, 19,
                               "HEADERS AND FOOTERS SCREEN (SF344)", 17, printOptions},
                      PrintRun{"SalesAgentOrder", format::salesAgent, 11,
                               "HEADERS AND FOOTERS SCREEN (SALES AGENT)", 3, printOptions},
                      PrintRun{"ReviewListing", 0, 0, "", 3, ""}),
    [](const ::testing::TestParamInfo<PrintRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon::testing
