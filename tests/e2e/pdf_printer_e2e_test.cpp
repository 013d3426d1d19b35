// Printing to PDF documents: the program in tmux with
// QUILLON_PRINTER=%f-%k.pdf leaves MAP8142-review.pdf in its folder for
// option 2 to the printer and MAP8142-sf344.pdf for option 5, and says so
// on row 23.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"
#include "support/pdf_reading.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

// The files of the folder whose names begin with the order's and end in
// ".pdf", and any temporary file beside them.
std::string documentFiles(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("MAP8142-")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::string all;
  for (const auto& name : names) all += name + " ";
  return all;
}

bool pageHolds(const std::vector<PdfWord>& page, const std::string& text) {
  return std::any_of(page.begin(), page.end(),
                     [&](const PdfWord& word) { return word.text == text; });
}

TEST(PdfPrinterInTerminal, TheReviewAndOptionFiveLeaveADocumentOfEachKindAndSaySo) {
  if (const auto why = popplerMissing()) GTEST_SKIP() << *why;
  TmuxSession terminal("QUILLON_PRINTER=%f-%k.pdf PAPERSIZE=a4");
  const TempFolder& folder = terminal.folder();
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::sf344, standardDefaults(), {}));
  Sf344Header header;
  header[Sf344Header::signature1] = "J DOE";
  header[Sf344Header::remarks1] = "DELIVER TO BLDG 12";
  writeHeader(folder, header);
  writeOrderFile(folder, orderItems(17));
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();

  reviewOnThePrinter(terminal, "C", false);
  ASSERT_TRUE(
      terminal.waitForRow(23, "Review of MAP8142.ORD (1 page) written to MAP8142-review.pdf"))
      << terminal.capture();
  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(documentFiles(folder), "MAP8142-review.pdf ");
  const auto review = folder.path() / "MAP8142-review.pdf";
  PdfInfo info = pdfInfo(review);
  EXPECT_EQ(info.pages, 1);
  EXPECT_EQ(info.title, "MAP8142.ORD \u2013 Review");
  // Told before the first byte reached the printer, which the module
  // makes only then.
  EXPECT_EQ(info.author, "W12ABC");
  EXPECT_NEAR(info.width, 595.28, 0.01);
  const auto listing =
      pdfPageTexts(review, layoutFor(*paperNamed("a4"), 80, 66, dejaVuMonoAdvance));
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].substr(0, listing[0].find('\n')), "Order File MAP8142.ORD");

  // A document has no paper to line up or insert: no checklist, no page
  // prompt; row 23 tells where it went.
  chooseTheOrderToPrint(terminal);
  ASSERT_TRUE(terminal.waitForRow(23, "Order MAP8142.ORD (2 sheets) written to MAP8142-sf344.pdf"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(24), "(Press Any Key to Continue)");
  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  // The form does not overwrite the review.
  EXPECT_EQ(documentFiles(folder), "MAP8142-review.pdf MAP8142-sf344.pdf ");
  const auto form = folder.path() / "MAP8142-sf344.pdf";
  info = pdfInfo(form);
  EXPECT_EQ(info.pages, 2);
  // The form drawn whole, upright on A4.
  EXPECT_NEAR(info.width, 595.28, 0.01);
  EXPECT_NEAR(info.height, 841.89, 0.01);
  EXPECT_EQ(info.title, "MAP8142.ORD \u2013 SF 344");
  // What the run tells of itself reaches the module's printer.
  EXPECT_EQ(info.author, "W12ABC");
  EXPECT_EQ(info.subject, "Requisitions MAP8142.ORD from W12ABC: 17 items");
  EXPECT_EQ(info.creator, std::string("QUILLON ") + QUILLON_VERSION);
  const auto sheets = pdfWords(form);
  ASSERT_EQ(sheets.size(), 2u);
  for (const char* word : {"STANDARD", "344", "REQUISITIONER", "REMARKS", "DELIVER", "0001"}) {
    EXPECT_TRUE(pageHolds(sheets[0], word)) << word;
  }
  // The seventeenth item, its serial 0017, is on the second sheet.
  EXPECT_TRUE(pageHolds(sheets[1], "0017"));
  EXPECT_TRUE(pageHolds(sheets[1], "SERIAL"));

  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
