/*
 * Prints orders, review listings and raw bytes through PdfPrinter and reads the resulting PDF back
 * with Poppler's tools. Some tests run printOrder or reviewOrder on a rig whose keys are queued
 * beforehand; others drive the printer directly with beginRun, write and endRun or abandonRun, or
 * put a PrinterChannel in front of it, where a failure leads to the error screen. Expected pages
 * are derived from the bytes sent to the printer, not from the PDF. Paper, form mode and temporary
 * folder are set through environment variables held for one scope.
 */
#include "platform/documents/module/pdf_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "maintain/review_order.h"
#include "platform/print/printer_setting.h"
#include "print/print_order.h"
#include "support/linked_documents.h"
#include "support/pdf_reading.h"
#include "support/pdf_rig.h"
#include "support/print_fixtures.h"
#include "support/printer_runs.h"
#include "support/rig.h"
#include "ui/output_channel.h"

namespace quillon {
namespace {

using testing::expectedLayout;
using testing::expectedPageTexts;
using testing::orderItems;
using testing::pdfInfo;
using testing::pdfPageTexts;
using testing::PdfRig;
using testing::Rig;
using testing::ScopedEnvironment;
using testing::sheetsOf;

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself; in a
// helper it would leave only the helper and the test would run on.
#define SKIP_WITHOUT_POPPLER() \
  if (const auto why = testing::popplerMissing()) GTEST_SKIP() << *why

AutodinHeader messageHeader() {
  AutodinHeader header = testing::sampleAutodinHeader();
  header[AutodinHeader::skipTopLine] = "N";
  return header;
}

SalesAgentHeader agentHeader() {
  SalesAgentHeader header;
  header[SalesAgentHeader::from1] = "EXAMPLE MAP SALES AND CHART SUPPLY.";
  header[SalesAgentHeader::purchaseOrderNo] = "A7";
  header[SalesAgentHeader::shipTo1] = "EXAMPLE MAP SALES, RECEIVING DOCK 4, BAY";
  return header;
}

Sf344Header formHeader() {
  Sf344Header header;
  header[Sf344Header::signature1] = "J DOE, MAP LIBRARIAN, BLDG 12A";
  header[Sf344Header::remarks1] = "FIRST REMARK OF THIRTY LETTERS";
  return header;
}

// One row of the page test. outputFormat decides both which files prepare writes and which command
// printCase runs, so the keys must suit that command's screens.
struct RunCase {
  const char* name;
  int outputFormat;  // 0: a review listing (option 2, raw, to the printer)
  int items;
  std::initializer_list<MemoryConsole::Keystroke> keys;
  const char* paper;
  int pages;
  // Empty for a listing, which selects the layout fitted to the page instead of one at a fixed
  // pitch.
  std::optional<PrinterPitch> pitch;  // of the form in blank mode
  const char* title;
};

// A listing needs only the order file. For a form all three headers are written whatever the
// format, so the folder holds the same names in each form case.
void prepare(const Rig& rig, const RunCase& c) {
  testing::writeOrderFile(rig.folder, orderItems(c.items));
  if (c.outputFormat == 0) return;
  testing::writeRequisitionDefinitionFile(rig.folder, c.outputFormat);
  testing::writeHeader(rig.folder, messageHeader());
  testing::writeHeader(rig.folder, formHeader());
  testing::writeHeader(rig.folder, agentHeader());
}

// Files and keys must be in place before the command starts, as nothing can be supplied while it
// runs.
void printCase(PdfRig& run, const RunCase& c) {
  prepare(run.rig, c);
  run.rig.console.press(c.keys);
  if (c.outputFormat == 0) {
    reviewOrder(run.ctx);
  } else {
    printOrder(run.ctx);
  }
}

// Without its form (blank mode) a form's sheet is its printed text at the
// line printer's pitch; a review listing is fitted to the page in either
// mode. Every page is upright: the larger type.
TEST(PdfPrinter, EverySheetOfTheFormsAndEverySixtySixLinesOfAListingIsAPage) {
  SKIP_WITHOUT_POPPLER();
  ScopedEnvironment blank("QUILLON_PDF_FORMS", "blank");
  const RunCase cases[] = {
      {"AUTODIN message",
       format::autodin,
       17,
       {"MAP8142", Key::enter, Key::enter, "x"},
       "letter",
       2,
       narrowPitch,
       "MAP8142.ORD \u2013 AUTODIN Message"},
      {"SF 344",
       format::sf344,
       17,
       {"MAP8142", "x"},
       "a4",
       2,
       widePitch,
       "MAP8142.ORD \u2013 SF 344"},
      {"sales agent order",
       format::salesAgent,
       37,
       {"MAP8142", "x"},
       "letter",
       2,
       widePitch,
       "MAP8142.ORD \u2013 Sales Agent Purchase Order"},
      {"review listing",
       0,
       150,
       {"MAP8142", "Y", "R", "x"},
       "a4",
       3,
       std::nullopt,
       "MAP8142.ORD \u2013 Review"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the rig is made and restored after it is gone, so one case's paper does not reach
    // the next.
    ScopedEnvironment paperSize("PAPERSIZE", c.paper);
    PdfRig pdf;
    printCase(pdf, c);
    // A key left over would mean that the command asked fewer questions than the case expects.
    EXPECT_EQ(pdf.rig.console.keysLeft(), 0u);
    const std::string& printed = pdf.rig.printer.printed;
    ASSERT_FALSE(printed.empty());
    // Only a form's bytes are counted in sheets here; a listing's pages are checked below through
    // expectedPageTexts.
    if (c.outputFormat != 0) {
      EXPECT_EQ(sheetsOf(printed).size(), static_cast<std::size_t>(c.pages));
    }
    // The whole folder is compared, so a stray temporary file with a visible name fails the test
    // as surely as a missing document.
    EXPECT_EQ(pdf.rig.folder.names(), c.outputFormat == 0
                                          ? "MAP8142.ORD MAP8142.pdf"
                                          : "HEADMILS.DAT HEADSALE.DAT HEADSF34.DAT MAP8142.ORD "
                                            "MAP8142.pdf REQDEF.DAT");

    const Paper paper = *paperNamed(c.paper);
    const auto info = pdfInfo(pdf.document());
    EXPECT_EQ(info.pages, c.pages);
    EXPECT_NEAR(info.width, paper.width, 0.01);
    EXPECT_NEAR(info.height, paper.height, 0.01);
    EXPECT_EQ(info.title, c.title);

    // Worked out from the printed bytes and the paper, then handed to the readers of the PDF, so
    // that text is looked for where it ought to stand.
    const PageLayout layout = c.pitch ? testing::expectedPrinterLayout(printed, paper, *c.pitch)
                                      : expectedLayout(printed, paper);
    EXPECT_FALSE(layout.landscape);
    const auto expected = expectedPageTexts(printed);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.pages));
    const auto pages = pdfPageTexts(pdf.document(), layout);
    // Must stop the test on a difference: the loop below indexes both vectors by the same page
    // number.
    ASSERT_EQ(pages.size(), expected.size());
    const auto words = testing::pdfPageWords(pdf.document(), layout);
    const auto expectedWords = testing::expectedPageWords(printed);
    ASSERT_EQ(words.size(), expectedWords.size());
    for (std::size_t page = 0; page < pages.size(); ++page) {
      EXPECT_EQ(pages[page], expected[page]) << "page " << page + 1;
      EXPECT_EQ(words[page], expectedWords[page]) << "page " << page + 1;
    }
    // A form in blank mode keeps the line printer's pitch and is not fitted to the page, so only
    // the listing is held to the margins.
    if (!c.pitch) {
      EXPECT_TRUE(testing::wordsInsideMargins(pdf.document(), layout));
    }

    // The font is the monospaced one, embedded, with its characters mapped
    // to Unicode so that the text can be searched and copied.
    const std::string fonts = testing::pdfFonts(pdf.document());
    // The space after the name keeps out longer ones such as DejaVuSansMono-Bold.
    EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
    // The three "yes" are the pdffonts columns for embedded, subset and Unicode map. The run of
    // spaces belongs to the column layout and has to match too.
    EXPECT_NE(fonts.find("TrueType          WinAnsi          yes yes yes"), std::string::npos)
        << fonts;
  }
}

// A document has no paper to line up or insert: after the operator's own
// screens (the file, the date-time group) every sheet is drawn at once, and
// row 23 tells where the document went.
TEST(PdfPrinter, EverySheetIsDrawnWithoutTheChecklistOrAPagePrompt) {
  SKIP_WITHOUT_POPPLER();
  ScopedEnvironment paperSize("PAPERSIZE", "letter");
  PdfRig pdf;
  // prepare looks only at the format and the number of items, so the other fields are filled with
  // blanks.
  prepare(pdf.rig, {"", format::autodin, 17, {}, "", 0, std::nullopt, ""});
  pdf.rig.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  EXPECT_NO_THROW(printOrder(pdf.ctx)) << pdf.rig.console.dump();
  EXPECT_EQ(pdf.rig.console.keysLeft(), 0u);
  EXPECT_EQ(pdf.rig.console.row(22), "") << pdf.rig.console.dump();
  // The first 39 characters end at "to"; the path after them depends on the rig's temporary
  // folder.
  EXPECT_EQ(pdf.rig.console.row(23).substr(0, 39), "Order MAP8142.ORD (2 sheets) written to");
  const std::string& printed = pdf.rig.printer.printed;
  ASSERT_EQ(sheetsOf(printed).size(), 2u);
  // Both sheets belong to a single run; a run for each sheet would add a second entry here.
  EXPECT_EQ(pdf.rig.printer.runKinds, std::vector<RunKind>{RunKind::autodin});
  EXPECT_EQ(pdfInfo(pdf.document()).pages, 2);
}

// Prints bytes as one run straight to the PDF printer.
void printRun(PdfPrinter& pdf, std::string_view bytes) {
  pdf.beginRun("MAP8142.ORD", RunKind::review);
  pdf.write(bytes);
  pdf.endRun();
}

TEST(PdfPrinter, ASecondRunReplacesTheDocument) {
  SKIP_WITHOUT_POPPLER();
  ScopedEnvironment paperSize("PAPERSIZE", "letter");
  Rig rig;
  // "%f" gives way to the order's file name without its extension: MAP8142.ORD is printed to
  // MAP8142.pdf.
  PdfPrinter pdf((rig.folder.path() / "%f.pdf").string());
  // A form feed ends a page, and the last one opens no third page. A hex escape takes in every hex
  // digit after it, so text beginning with 0-9 or A-F could not directly follow \x0C in one
  // literal.
  printRun(pdf, "FIRST\r\n\x0CSECOND\r\n\x0C");
  EXPECT_EQ(pdfInfo(rig.folder.path() / "MAP8142.pdf").pages, 2);
  EXPECT_EQ(pdf.writtenDocument()->pages, 2);
  // One page where there were two: had the run been appended, the count would be three.
  printRun(pdf, "THIRD\r\n\x0C");
  EXPECT_EQ(rig.folder.names(), "MAP8142.pdf");
  const auto document = rig.folder.path() / "MAP8142.pdf";
  EXPECT_EQ(pdfInfo(document).pages, 1);
  EXPECT_EQ(pdfPageTexts(document, expectedLayout("THIRD\r\n\x0C", *paperNamed("letter"))),
            std::vector<std::string>{"THIRD\n"});
  // Each run is named by its own order.
  pdf.beginRun("MAP8143.ORD", RunKind::review);
  pdf.write("FOURTH\r\n\x0C");
  pdf.endRun();
  EXPECT_EQ(rig.folder.names(), "MAP8142.pdf MAP8143.pdf");
  // The run for MAP8143 must leave the other order's document alone.
  EXPECT_EQ(pdfInfo(document).pages, 1);
}

// The old document is replaced only when a run is finished. The bytes in the folder are enough to
// show this, so the test runs without Poppler too.
TEST(PdfPrinter, ARunGivenUpLeavesNoTemporaryFileAndTheDocumentAsItWas) {
  Rig rig;
  rig.folder.write("MAP8142.pdf", "the document of an earlier run");
  PdfPrinter pdf((rig.folder.path() / "%f.pdf").string());
  pdf.beginRun("MAP8142.ORD", RunKind::review);
  pdf.write("ONE SHEET\r\n\x0C");
  // The new document has no name while it is made: nothing stands beside
  // the old one, whatever becomes of the program.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.folder.path()),
                          std::filesystem::directory_iterator()),
            1);
  pdf.abandonRun();
  EXPECT_EQ(rig.folder.names(), "MAP8142.pdf");
  EXPECT_EQ(rig.folder.read("MAP8142.pdf"), "the document of an earlier run");
  // The next run starts afresh.
  printRun(pdf, "ANOTHER\r\n\x0C");
  EXPECT_EQ(rig.folder.names(), "MAP8142.pdf");
  EXPECT_EQ(rig.folder.read("MAP8142.pdf").substr(0, 5), "%PDF-");
}

TEST(PdfPrinter, ARunLeftAtTheErrorScreenLeavesNoTemporaryFile) {
  // No spool file can be made: the run fails at its first byte, after the
  // new document's file was made beside the path.
  PdfRig run;
  ScopedEnvironment temporaryFolder("TMPDIR", "/nonexistent-quillon-folder");
  // Answers the error screen, which then leaves for the main menu by throwing ReturnToMainMenu.
  run.rig.console.press({Key::escape});
  {
    // The channel goes out of scope before the folder is checked, so anything cleaned up at its
    // end is included.
    PrinterChannel channel(run.ctx);
    run.ctx.printer.beginRun("MAP8142.ORD", RunKind::review);
    channel.write("Order File MAP8142.ORD");
    channel.endLine();
    // write and endLine stand outside the expectation: the failure has to come out in finish, not
    // before.
    EXPECT_THROW(channel.finish(), ReturnToMainMenu);
  }
  EXPECT_EQ(run.rig.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(run.rig.console.row(3), "Device Unavailable");
  EXPECT_EQ(run.rig.folder.names(), "");
}

TEST(PdfPrinter, AMissingFolderIsUnavailableUntilItIsMade) {
  SKIP_WITHOUT_POPPLER();
  Rig rig;
  const auto folder = rig.folder.path() / "printed";
  PdfPrinter pdf((folder / "%f.pdf").string());
  // Caught by hand because the number and the file name are both checked. FAIL covers the case
  // where neither call throws.
  try {
    pdf.beginRun("MAP8142.ORD", RunKind::review);
    pdf.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
    EXPECT_EQ(failure.fileName(), (folder / "MAP8142.pdf").string());
  }
  // Ends the failed run before the same printer is used for the next one.
  pdf.abandonRun();

  // The folder is made only after a fault has occurred, so the first attempt fails and the one
  // after "R" succeeds.
  testing::MendedPrinter printer(pdf, [&] { std::filesystem::create_directory(folder); });
  Context ctx = rig.with({.printer = &printer});
  rig.console.press({"R"});
  PrinterChannel channel(ctx);
  ctx.printer.beginRun("MAP8142.ORD", RunKind::review);
  channel.write("Order File MAP8142.ORD");
  channel.endLine();
  channel.finish();
  // Exactly one fault: the resumed attempt passed. A second would show here as another entry.
  EXPECT_EQ(printer.faults, std::vector<int>{errors::deviceUnavailable});
  EXPECT_EQ(rig.console.row(3), "Device Unavailable");
  EXPECT_EQ(pdfInfo(folder / "MAP8142.pdf").pages, 1);
  // Counts the entries themselves: the document alone, with nothing left from making it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(PdfPrinter, ADocumentThatCannotTakeThePathsPlaceIsDrawnAgainOnResume) {
  SKIP_WITHOUT_POPPLER();
  ScopedEnvironment paperSize("PAPERSIZE", "letter");
  Rig rig;
  // A folder stands where the document goes: the finished document cannot
  // be renamed over it until it is gone.
  std::filesystem::create_directories(rig.folder.path() / "out.pdf" / "inside");
  // Without "%f" the path is the same for every order.
  PdfPrinter pdf((rig.folder.path() / "out.pdf").string());
  // remove_all is needed because the folder is not empty; a plain remove would fail on "inside".
  testing::MendedPrinter printer(
      pdf, [&] { std::filesystem::remove_all(rig.folder.path() / "out.pdf"); });
  Context ctx = rig.with({.printer = &printer});
  rig.console.press({"R"});
  PrinterChannel channel(ctx);
  ctx.printer.beginRun("MAP8142.ORD", RunKind::review);
  channel.write("FIRST SHEET");
  channel.endLine();
  channel.write(std::string(1, formFeed));
  channel.write("SECOND SHEET");
  channel.endLine();
  channel.finish();
  EXPECT_EQ(printer.faults, std::vector<int>{errors::deviceUnavailable});
  EXPECT_EQ(rig.folder.names(), "out.pdf");
  const auto document = rig.folder.path() / "out.pdf";
  // The fault comes when the document is finished, after both sheets were drawn. Two pages show
  // that Resume drew the first sheet again, and drew neither twice.
  EXPECT_EQ(pdfInfo(document).pages, 2);
  // What the channel calls above amount to: each endLine gives \r\n, and the second sheet counts
  // as a page though no form feed ends it.
  const std::string printed = "FIRST SHEET\r\n\x0CSECOND SHEET\r\n";
  EXPECT_EQ(pdfPageTexts(document, expectedLayout(printed, *paperNamed("letter"))),
            expectedPageTexts(printed));
}

TEST(PdfPrinter, AMissingFontIsUnavailableAndNamesTheFont) {
  Rig rig;
  PdfResources resources;
  resources.fontFile = (rig.folder.path() / "missing/DejaVuSansMono.ttf").string();
  PdfPrinter pdf((rig.folder.path() / "%f.pdf").string(), resources);
  // Outside the try block, so the missing font must not be reported before the first byte is
  // written.
  pdf.beginRun("MAP8142.ORD", RunKind::review);
  try {
    pdf.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
    // The failure names the font, not the document, so the operator is pointed to the file that is
    // absent.
    EXPECT_EQ(failure.fileName(), resources.fontFile);
  }
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(PdfPrinter, ThePaperIsThePapersizeVariablesElseThePapersizeFilesElseLetter) {
  SKIP_WITHOUT_POPPLER();
  struct Case {
    std::optional<std::string> variable;
    std::optional<std::string> file;
    // In points, 72 to the inch: letter is 8.5 x 72 = 612, and A4 is 210 / 25.4 x 72 = 595.28.
    double width;
  };
  // The first and third rows set variable and file against each other, and the variable wins both
  // times. The second has a "#" line that must be passed over to reach "a4".
  const Case cases[] = {
      {"a4", "letter\n", 595.28},
      {std::nullopt, "# the paper\na4\n", 595.28},
      {"letter", "a4\n", 612},
      {std::nullopt, std::nullopt, 612},
  };
  for (const auto& c : cases) {
    ScopedEnvironment paperSize("PAPERSIZE", c.variable);
    Rig rig;
    PdfResources resources;
    // Points into the rig's folder so that the paper set on the machine running the test has no
    // say. With no file in the case, the path names nothing and letter is expected.
    resources.papersizeFile = (rig.folder.path() / "papersize").string();
    if (c.file) rig.folder.write("papersize", *c.file);
    PdfPrinter pdf((rig.folder.path() / "out.pdf").string(), resources);
    printRun(pdf, "A LINE\r\n");
    EXPECT_NEAR(pdfInfo(rig.folder.path() / "out.pdf").width, c.width, 0.01)
        << c.variable.value_or("(unset)");
  }
}

TEST(PdfPrinter, AnEmptySheetIsAnEmptyPage) {
  SKIP_WITHOUT_POPPLER();
  ScopedEnvironment paperSize("PAPERSIZE", "letter");
  Rig rig;
  PdfPrinter pdf((rig.folder.path() / "%f.pdf").string());
  // The first form feed ends a page with nothing on it, the second a page with only a line end,
  // and the third the page with LAST: three pages.
  printRun(pdf, "\x0C\r\n\x0CLAST\r\n\x0C");
  const auto document = rig.folder.path() / "MAP8142.pdf";
  EXPECT_EQ(pdfInfo(document).pages, 3);
  const auto words = testing::pdfPageWords(document, expectedLayout("LAST", *paperNamed("letter")));
  EXPECT_EQ(words, (std::vector<std::string>{"", "", "0 0 LAST\n"}));
}

TEST(PdfPrinter, ARunWithoutBytesMakesNoDocument) {
  Rig rig;
  PdfPrinter pdf((rig.folder.path() / "%f.pdf").string());
  pdf.beginRun("MAP8142.ORD", RunKind::review);
  // Ending a run that wrote nothing is no failure, and leaves no empty document behind.
  pdf.endRun();
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(PdfPrinter, APathEndingInDotPdfInAnyCaseIsThePdfPrinter) {
  for (const char* setting : {"%f.pdf", "/tmp/out.PDF", "x.Pdf"}) {
    // The printer returned lives only until the end of this statement, so the cast pointer is
    // compared with nullptr at once and not kept.
    EXPECT_NE(dynamic_cast<PdfPrinter*>(
                  printerFor(std::string(setting), testing::linkedPdfPrinter()).get()),
              nullptr)
        << setting;
  }
  // Near misses: ".pdf" not at the end, a command after "|" whose text happens to end in ".pdf",
  // and "pdf" without its dot. The leading "|" outweighs the ending.
  for (const char* setting : {"out.pdf.txt", "|lp -d pdf.pdf", "pdf"}) {
    EXPECT_EQ(dynamic_cast<PdfPrinter*>(
                  printerFor(std::string(setting), testing::linkedPdfPrinter()).get()),
              nullptr)
        << setting;
  }
}

}  // namespace
}  // namespace quillon
