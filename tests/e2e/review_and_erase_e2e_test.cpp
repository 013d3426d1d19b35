#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/order_record.h"
#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/order_file.h"

namespace quillon::testing {
namespace {

std::string itemRecord(int number) {
  OrderRecord record;
  record.docId = "A0A";
  record.routingId = "ZEB";
  record.stockNumber = "STOCK" + std::to_string(number);
  record.unitOfIssue = "EA";
  record.quantity = "00002";
  record.julianDate = "8142";
  return recordText(record);
}

std::string checklistRow(int number) {
  const std::string digits = std::to_string(number);
  std::string stock = "STOCK" + digits;
  stock.resize(16, ' ');
  return std::string(3 - digits.size(), ' ') + digits + "   " + stock + std::string(8, ' ') + "EA" +
         std::string(10, ' ') + "    2";
}

TEST(ReviewAndEraseInTerminal, ReviewsOnBothPagesPrintsItThenErasesIt) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  std::string file;
  for (int n = 1; n <= 18; ++n) file += orderFileLine(itemRecord(n));
  terminal.folder().write("MAP8142.ORD", file);

  terminal.type("2");
  ASSERT_TRUE(terminal.waitForRow(
      22, "Map File to Review (.ORD) [MAP    ]          (Press [ESC] to Escape)"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(1), "These are the current Order (.ORD) files on your disk:");
  EXPECT_EQ(terminal.row(3), "MAP8142 .ORD");
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("Checklist or Raw Format (C/R) [C]")) << terminal.capture();
  terminal.sendKeys("Enter");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitForRow(24, "(Press Any Key to Continue)")) << terminal.capture();
  EXPECT_EQ(terminal.row(1), "Order File MAP8142.ORD" + std::string(48, ' ') + "Page  1");
  EXPECT_EQ(terminal.row(3), "No.   ZEB Stock Number       Unit       Quantity");
  EXPECT_EQ(terminal.row(5), checklistRow(1));
  EXPECT_EQ(terminal.row(21), checklistRow(17));
  EXPECT_EQ(terminal.row(23), "");

  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(1, "Order File MAP8142.ORD" + std::string(48, ' ') + "Page  2"))
      << terminal.capture();
  EXPECT_EQ(terminal.row(5), checklistRow(18));
  EXPECT_EQ(terminal.row(7), "<End of File>            Total Quantity =    36");
  EXPECT_EQ(terminal.row(24), "(Press Any Key to Continue)");
  terminal.type("x");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();

  terminal.type("2");
  ASSERT_TRUE(terminal.waitFor("Map File to Review (.ORD)")) << terminal.capture();
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("Checklist or Raw Format (C/R) [C]")) << terminal.capture();
  terminal.type("Y");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor(checklist)) << terminal.capture();
  terminal.type("x");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  std::string printed =
      "Order File MAP8142.ORD\r\n\r\nNo.   ZEB Stock Number       Unit       "
      "Quantity\r\n\r\n";
  for (int n = 1; n <= 18; ++n) printed += checklistRow(n) + "\r\n";
  printed += "\r\n<End of File>            Total Quantity =    36\r\n";
  EXPECT_EQ(terminal.folder().read("LPT1.PRN"), printed);

  terminal.type("7");
  ASSERT_TRUE(terminal.waitFor("Map File(s) to Erase (.ORD), or type ALL")) << terminal.capture();
  EXPECT_EQ(terminal.row(3), "MAP8142 .ORD");
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  EXPECT_EQ(terminal.folder().names(), "LPT1.PRN");

  endWithOptionNine(terminal);
}

TEST(ReviewAndEraseInTerminal, PrintsThroughASpoolerCommand) {
  TmuxSession terminal("QUILLON_PRINTER='|./spool.sh jobs.prn'");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  terminal.folder().write("spool.sh", "#!/bin/sh\ncat >> \"$1\"\necho job end >> \"$1\"\n");
  ::chmod((terminal.folder().path() / "spool.sh").c_str(), 0755);
  const std::string record = itemRecord(1);
  terminal.folder().write("MAP8142.ORD", orderFileLine(record));

  reviewOnThePrinter(terminal, "R");
  terminal.type("x");
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  EXPECT_EQ(terminal.folder().read("jobs.prn"),
            "Order File MAP8142.ORD\r\n\r\n"
            "No.  DOCridM<stock  number>UIquantREQNERdateSERLdSUPPLMsFC   PROprRDDac     M\r\n\r\n"
            "  1  " +
                record + " \r\n\r\n<End of File>            Total Quantity =     2\r\njob end\n");
  EXPECT_FALSE(terminal.folder().exists("LPT1.PRN"));
  endWithOptionNine(terminal);
}

}  // namespace
}  // namespace quillon::testing
