#include <gtest/gtest.h>

#include <string>

#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"

namespace quillon::testing {
namespace {

// The keys of the field editor as the terminal sends them, on the first two
// fields of the order screen: the requisitioner (row 3, column 17, showing
// "W12ABC") and the DOC-ID (row 7, column 10).
TEST(FieldKeysInTerminal, EditingKeysOnTheOrderScreen) {
  TmuxSession terminal;
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  OrderRecord values;
  values.requisitioner = "W12ABC";
  values.docId = "A0D";
  values.routingId = "RT1";
  values.serial = "0001";
  terminal.folder().write(requisitionDefinitionFileName,
                          requisitionDefinitionBytes(format::autodin, values, {}));
  terminal.type("1");
  ASSERT_TRUE(terminal.waitFor("ORDER SCREEN")) << terminal.capture();
  ASSERT_TRUE(terminal.waitForCursor("3,17")) << terminal.cursor();

  // Right arrow copies three characters, Backspace and Left each delete one:
  // the field is blanked and shows what is left.
  for (const char* key : {"Right", "Right", "Right"}) terminal.sendKeys(key);
  terminal.type("x");
  EXPECT_TRUE(terminal.waitFor("Requisitioner  [W12XBC]")) << terminal.capture();
  terminal.sendKeys("BSpace");
  terminal.sendKeys("Left");
  EXPECT_TRUE(terminal.waitFor("Requisitioner  [W1    ]")) << terminal.capture();
  EXPECT_TRUE(terminal.waitForCursor("3,19"));

  // Typing fills the field and moves on by itself.
  terminal.type("zzzz");
  EXPECT_TRUE(terminal.waitFor("Requisitioner  [W1ZZZZ]")) << terminal.capture();
  EXPECT_TRUE(terminal.waitForCursor("7,10")) << terminal.cursor();

  // F1 and Shift-Tab go back one field; RETURN and the keypad Enter keep the
  // value shown and go on.
  terminal.sendKeys("F1");
  EXPECT_TRUE(terminal.waitForCursor("3,17")) << "F1 at " << terminal.cursor();
  terminal.sendKeys("Enter");
  EXPECT_TRUE(terminal.waitForCursor("7,10")) << "RETURN at " << terminal.cursor();
  terminal.sendKeys("BTab");
  EXPECT_TRUE(terminal.waitForCursor("3,17")) << "Shift-Tab at " << terminal.cursor();
  terminal.sendKeys("KPEnter");
  EXPECT_TRUE(terminal.waitForCursor("7,10")) << "keypad Enter at " << terminal.cursor();
  terminal.sendKeys("Enter");
  EXPECT_TRUE(terminal.waitForCursor("7,43")) << "RETURN at " << terminal.cursor();
  EXPECT_TRUE(terminal.waitFor("DOC-ID  [A0D]")) << terminal.capture();

  // ESC leaves the unsaved item and returns to the menu at once.
  terminal.sendKeys("Escape");
  EXPECT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.folder().names(), requisitionDefinitionFileName);
}

}  // namespace
}  // namespace quillon::testing
