// Nothing left behind: the real program in tmux makes PDF documents and
// message files that take their path's place in one step. A stop signal
// at any moment of a large run ends the program within a second with the
// old file as it was; a kill at any moment leaves the old file or the new
// one and nothing beside them; a path's faults say which path and why.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"
#include "support/pdf_reading.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string menuTitle = std::string(29, ' ') + "***  MAIN MENU  ***";
const std::string menuPrompt = "Enter a NUMBER from above (1 thru 9)";
const std::string oldFile = "%PDF-1.5 the document of the run before\n";

std::vector<OrderRecord> manyItems(int count) {
  std::vector<OrderRecord> items;
  for (int i = 0; i < count; ++i) items.push_back(orderItem(i % 9999 + 1));
  return items;
}

// Option 2 to the printer up to its last key, which the caller sends.
void reviewUpToTheLastKey(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("2");
  ASSERT_TRUE(terminal.waitFor("Map File to Review (.ORD) [MAP    ]")) << terminal.capture();
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("Output to Printer (Y/N) [N]")) << terminal.capture();
  terminal.type("Y");
}
const char* const reviewLastKey = "C";

// Option 5 with electronic mail chosen, up to the last key of the name.
void mailUpToTheLastKey(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.type("5");
  ASSERT_TRUE(terminal.waitFor("Which Order (.ORD) File to Print? [MAP    ]"))
      << terminal.capture();
  terminal.type("MAP814");
}
const char* const mailLastKey = "2";

struct DocumentRun {
  const char* name;
  std::string environment;
  std::string document;
  void (*upToTheLastKey)(TmuxSession&);
  const char* lastKey;
  const char* done;  // what the screen shows when the run has ended well
};

const DocumentRun pdfRun{"PDF",         "QUILLON_PRINTER=%f.pdf",
                         "MAP8142.pdf", reviewUpToTheLastKey,
                         reviewLastKey, "written to MAP8142.pdf"};
const DocumentRun mailRun{"message file", "QUILLON_MAIL=%f.eml QUILLON_MAIL_TO=orders@example.org",
                          "MAP8142.eml",  mailUpToTheLastKey,
                          mailLastKey,    "written to MAP8142.eml"};

void prepare(const TempFolder& folder, const DocumentRun& run, int items) {
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::electronicMail, standardDefaults(), {}));
  writeOrderFile(folder, manyItems(items));
  folder.write(run.document, oldFile);
}

// The run made whole once: how long it takes from its last key, and the
// folder's names after it.
struct WholeRun {
  Clock::duration took;
  std::string names;
  std::uintmax_t size;
};

WholeRun wholeRun(const DocumentRun& run, int items) {
  TmuxSession terminal(run.environment);
  prepare(terminal.folder(), run, items);
  run.upToTheLastKey(terminal);
  const auto start = Clock::now();
  terminal.sendKeysAndGoOn(run.lastKey);
  const auto document = terminal.folder().path() / run.document;
  while (std::filesystem::file_size(document) == oldFile.size() && Clock::now() - start < 120s) {
    std::this_thread::sleep_for(2ms);
  }
  const auto took = Clock::now() - start;
  EXPECT_TRUE(terminal.waitFor(run.done, 10s)) << terminal.capture();
  EXPECT_NE(terminal.folder().read(run.document), oldFile);
  return {took, terminal.folder().names(),
          std::filesystem::file_size(terminal.folder().path() / run.document)};
}

std::vector<milliseconds> momentsIn(Clock::duration whole, int count) {
  std::mt19937 random(std::random_device{}());
  const auto span = std::chrono::duration_cast<milliseconds>(whole);
  std::uniform_int_distribution<long> pick(0, std::max<long>(1, span.count()));
  std::vector<milliseconds> moments{milliseconds(100)};
  while (static_cast<int>(moments.size()) < count) moments.emplace_back(pick(random));
  return moments;
}

std::string trace(milliseconds moment, Clock::duration whole) {
  return std::to_string(moment.count()) + " ms into " +
         std::to_string(std::chrono::duration_cast<milliseconds>(whole).count()) + " ms";
}

// A stop signal at any moment of a large run: the program has ended with
// 128 + the signal within a second, and the old file is as it was with
// nothing beside it. The moments lie in the first four fifths of the run:
// a signal that comes while the whole new file is flushed and renamed has
// come after the run.
void expectStopsWithinASecond(const DocumentRun& run) {
  constexpr int items = 300'000;
  const WholeRun whole = wholeRun(run, items);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  int n = 0;
  for (const auto moment : momentsIn(whole.took * 4 / 5, 6)) {
    const int signal = signals[n++ % 4];
    SCOPED_TRACE(trace(moment, whole.took) + ", signal " + std::to_string(signal));
    TmuxSession terminal(run.environment);
    prepare(terminal.folder(), run, items);
    run.upToTheLastKey(terminal);
    terminal.sendKeysAndGoOn(run.lastKey);
    std::this_thread::sleep_for(moment);
    const auto sent = Clock::now();
    terminal.signal(signal);
    EXPECT_EQ(terminal.exitStatus(10s), 128 + signal);
    // A second, and a little for the look at the status on a busy machine.
    EXPECT_LT(Clock::now() - sent, 1250ms);
    EXPECT_EQ(terminal.folder().read(run.document), oldFile);
    EXPECT_EQ(terminal.folder().names(), whole.names);
  }
}

TEST(DocumentFilesInTerminal, AStopSignalEndsAPdfRunWithinASecond) {
  expectStopsWithinASecond(pdfRun);
}

TEST(DocumentFilesInTerminal, AStopSignalEndsAMessageFileWithinASecond) {
  expectStopsWithinASecond(mailRun);
}

// SIGKILL at 20 moments of a PDF run: each time the folder holds the old
// document as it was or the whole new one, and nothing else.
TEST(DocumentFilesInTerminal, AKilledPdfRunLeavesTheOldDocumentOrTheNewOneAndNothingElse) {
  if (const auto why = popplerMissing()) GTEST_SKIP() << *why;
  constexpr int items = 30'000;
  const WholeRun whole = wholeRun(pdfRun, items);
  int replaced = 0;
  for (const auto moment : momentsIn(whole.took * 6 / 5, 20)) {
    SCOPED_TRACE(trace(moment, whole.took));
    TmuxSession terminal(pdfRun.environment);
    prepare(terminal.folder(), pdfRun, items);
    pdfRun.upToTheLastKey(terminal);
    terminal.sendKeysAndGoOn(pdfRun.lastKey);
    std::this_thread::sleep_for(moment);
    terminal.signal(SIGKILL);
    ASSERT_EQ(terminal.exitStatus(5s), 128 + SIGKILL);
    EXPECT_EQ(terminal.folder().names(), whole.names);
    const auto document = terminal.folder().path() / pdfRun.document;
    if (terminal.folder().read(pdfRun.document) == oldFile) continue;
    ++replaced;
    EXPECT_EQ(std::filesystem::file_size(document), whole.size);
    EXPECT_GT(pdfInfo(document).pages, 1);
  }
  std::cout << replaced << " of 20 killed runs left the new document\n";
}

// The location line of the report with its line number as N.
std::string location(const TmuxSession& terminal) {
  return std::regex_replace(terminal.row(4), std::regex("^Occurred on Line  [0-9]+ "),
                            "Occurred on Line  N ");
}

// A PDF path whose folder is missing, or that is a folder: error 68 names
// the path and what is wrong with it.
TEST(DocumentFilesInTerminal, AFaultOfThePdfPathNamesThePathAndTheFault) {
  struct Case {
    const char* name;
    const char* printer;
    const char* folder;  // made in the program's folder
    const char* said;
  };
  const Case cases[] = {
      {"missing folder", "printed/%f.pdf", "", "creating printed/MAP8142.pdf: no such folder"},
      {"a folder at the path", "%f.pdf", "MAP8142.pdf",
       "creating MAP8142.pdf: a folder has this name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession terminal(std::string("QUILLON_PRINTER=") + c.printer);
    writeOrderFile(terminal.folder(), manyItems(3));
    if (*c.folder) std::filesystem::create_directory(terminal.folder().path() / c.folder);
    reviewUpToTheLastKey(terminal);
    terminal.type(reviewLastKey);
    ASSERT_TRUE(terminal.waitFor("An Error Has Been Detected!")) << terminal.capture();
    EXPECT_EQ(terminal.row(3), "Device Unavailable");
    EXPECT_EQ(location(terminal), std::string("Occurred on Line  N ") + c.said);
    terminal.sendKeys("Escape");
    ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  }
}

// A name as long as a file system takes (254 characters and ".pdf" in
// them), and a path that is a link, whose document takes the place of the
// file it points to.
TEST(DocumentFilesInTerminal, ALongNameAndALinkedPathGetTheirDocument) {
  if (const auto why = popplerMissing()) GTEST_SKIP() << *why;
  const std::string longName = std::string(250, 'x') + ".pdf";
  TmuxSession terminal("QUILLON_PRINTER=" + longName);
  const TempFolder& folder = terminal.folder();
  writeOrderFile(folder, manyItems(3));
  reviewUpToTheLastKey(terminal);
  terminal.type(reviewLastKey);
  // Row 23 tells where the document went; any key goes on.
  ASSERT_TRUE(terminal.waitFor("(Press Any Key to Continue)")) << terminal.capture();
  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  ASSERT_TRUE(folder.exists(longName)) << folder.names();
  EXPECT_EQ(pdfInfo(folder.path() / longName).pages, 1);
  terminal.type("9");
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();

  TmuxSession linked("QUILLON_PRINTER=%f.pdf");
  const auto documents = linked.folder().path() / "documents";
  std::filesystem::create_directory(documents);
  linked.folder().write("documents/order.pdf", oldFile);
  std::filesystem::create_symlink("documents/order.pdf", linked.folder().path() / "MAP8142.pdf");
  writeOrderFile(linked.folder(), manyItems(3));
  reviewUpToTheLastKey(linked);
  linked.type(reviewLastKey);
  ASSERT_TRUE(linked.waitForRow(23, "Review of MAP8142.ORD (1 page) written to MAP8142.pdf"))
      << linked.capture();
  linked.type("x");
  ASSERT_TRUE(linked.waitForRow(8, menuTitle)) << linked.capture();
  EXPECT_TRUE(std::filesystem::is_symlink(linked.folder().path() / "MAP8142.pdf"));
  EXPECT_EQ(pdfInfo(documents / "order.pdf").pages, 1);
  EXPECT_EQ(linked.folder().names(), "MAP8142.ORD MAP8142.pdf documents");
  std::string inDocuments;
  for (const auto& entry : std::filesystem::directory_iterator(documents)) {
    inDocuments += entry.path().filename().string() + " ";
  }
  EXPECT_EQ(inDocuments, "order.pdf ");
}

}  // namespace
}  // namespace quillon::testing
