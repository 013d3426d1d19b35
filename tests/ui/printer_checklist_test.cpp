#include "ui/printer_checklist.h"

#include <gtest/gtest.h>

#include "core/return_to_main_menu.h"
#include "ui/memory_console.h"

namespace quillon {
namespace {

TEST(PrinterChecklist, ShowsTheChecklistAndReturnsOnAnyKey) {
  MemoryConsole console;
  console.press({"x"});
  showPrinterChecklist(console);
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(console.row(1), "Before proceeding please make sure:");
  EXPECT_EQ(console.row(2), "");
  EXPECT_EQ(console.row(3), "    *  Your printer is ON LINE");
  EXPECT_EQ(console.row(4), "");
  EXPECT_EQ(console.row(5), "    *  Your printer is at the physical TOP OF FORM");
  EXPECT_EQ(console.row(6),
            "       (For single sheet paper, feed using the TOF (Top of Form) button");
  EXPECT_EQ(console.row(7), "       if you have one)");
  EXPECT_EQ(console.row(9),
            "    *  Your paper is lined up at the correct margin and starting point");
  EXPECT_EQ(console.row(11),
            "    *  You have selected the correct PITCH (10) and letter quality (LQ)");
  EXPECT_EQ(console.row(13),
            "    *  If this is an AUTODIN order, that you have selected your OCR front");
  EXPECT_EQ(console.row(23),
            "        Press [ESC] to return to Main Menu, any other key to continue...");
  for (const int empty : {8, 10, 12, 14, 22, 24}) EXPECT_EQ(console.row(empty), "") << empty;
}

TEST(PrinterChecklist, EscapeReturnsToTheMainMenu) {
  MemoryConsole console;
  console.press({Key::escape});
  EXPECT_THROW(showPrinterChecklist(console), ReturnToMainMenu);
}

}  // namespace
}  // namespace quillon
