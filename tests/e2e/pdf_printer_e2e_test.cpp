// Printing to PDF documents: the program in tmux with
// QUILLON_PRINTER=%f.pdf leaves MAP8142.pdf in its folder for option 5 and
// for option 2 to the printer, each run replacing the document before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"
#include "support/pdf_reading.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

// The files of the folder whose names begin with the document's, the
// document included.
std::string documentFiles(const TempFolder& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("MAP8142.pdf")) names += name + " ";
  }
  return names;
}

TEST(PdfPrinterInTerminal, OptionFiveAndTheReviewLeaveTheOrdersDocumentInTheFolder) {
  if (const auto why = popplerMissing()) GTEST_SKIP() << *why;
  TmuxSession terminal("QUILLON_PRINTER=%f.pdf PAPERSIZE=a4");
  const TempFolder& folder = terminal.folder();
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::sf344, standardDefaults(), {}));
  Sf344Header header;
  header[Sf344Header::signature1] = "J DOE";
  header[Sf344Header::remarks1] = "DELIVER TO BLDG 12";
  writeHeader(folder, header);
  writeOrderFile(folder, orderItems(17));
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();

  chooseTheOrderToPrint(terminal);
  // A document has no paper to line up or insert: no checklist, no page
  // prompt.
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(documentFiles(folder), "MAP8142.pdf ");
  const auto document = folder.path() / "MAP8142.pdf";
  PdfInfo info = pdfInfo(document);
  EXPECT_EQ(info.pages, 2);
  // A4 on its side.
  EXPECT_NEAR(info.width, 841.89, 0.01);
  EXPECT_NEAR(info.height, 595.28, 0.01);
  const PageLayout wide = layoutFor(*paperNamed("a4"), 97, 66, 1233.0 / 2048.0);
  const auto sheets = pdfPageTexts(document, wide);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_NE(sheets[0].find("DELIVER TO BLDG 12"), std::string::npos) << sheets[0];
  // The seventeenth item, its serial 0017, is on the second sheet.
  EXPECT_NE(sheets[1].find("EA 00027  0017"), std::string::npos) << sheets[1];

  reviewOnThePrinter(terminal, "C", false);
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(documentFiles(folder), "MAP8142.pdf ");
  info = pdfInfo(document);
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.width, 595.28, 0.01);
  const auto listing =
      pdfPageTexts(document, layoutFor(*paperNamed("a4"), 80, 66, 1233.0 / 2048.0));
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].substr(0, listing[0].find('\n')), "Order File MAP8142.ORD");

  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
