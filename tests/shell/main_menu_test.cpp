#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "core/return_to_main_menu.h"
#include "support/rig.h"
#include "ui/field_editor.h"
#include "ui/menu_number.h"

namespace quillon {
namespace {

using testing::Rig;

struct MenuRow {
  int row;
  int column;
  const char* text;
};

TEST(MainMenu, TextsStandAtTheirRowsAndColumns) {
  const MenuRow rows[] = {
      {1, 31, "Q U I L L O N"},
      {3, 10, "An easy to use program that lets you order maps and charts"},
      {4, 24, "from the Zebcor"},
      {6, 28, "Version 1.0, August 1987"},
      {8, 30, "***  MAIN MENU  ***"},
      {10, 25, "  1  --  Create an order"},
      {11, 25, "  2  --  Review an order"},
      {12, 25, "  3  --  Edit or delete an item"},
      {13, 25, "  4  --  Set the program's defaults"},
      {14, 25, "  5  --  Print an order"},
      {15, 25, "  6  --  HOW TO USE THIS PROGRAM"},
      {16, 25, "  7  --  Erase order file(s)"},
      {17, 25, "  8  --  How ZEB can help YOU"},
      {18, 25, "  9  --  Exit to operating system"},
  };
  MemoryConsole console;
  drawMainMenu(console);
  for (const auto& r : rows) {
    EXPECT_EQ(console.row(r.row), std::string(r.column - 1, ' ') + r.text) << "row " << r.row;
  }
  for (const int empty : {2, 5, 7, 9, 19, 20, 21, 22, 23, 24, 25})
    EXPECT_EQ(console.row(empty), "");
}

TEST(MenuNumber, PromptAndCursorOnTheMainMenu) {
  MemoryConsole console;
  console.press({"9"});
  EXPECT_EQ(readMenuNumber(console, 9), 9);
  EXPECT_EQ(console.row(20), std::string(21, ' ') + "Enter a NUMBER from above (1 thru 9)");
  EXPECT_EQ(console.screen().cursorColumn(), 59);
  EXPECT_TRUE(console.screen().cursorVisible());
}

TEST(MenuNumber, OtherKeysAreIgnoredSilently) {
  MemoryConsole console;
  console.press({"0", "A", Key::f1, Key::left, Key::right, Key::enter, "5", "9", "3"});
  EXPECT_EQ(readMenuNumber(console, 4), 3);
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(console.row(20), std::string(21, ' ') + "Enter a NUMBER from above (1 thru 4)");
}

TEST(MenuNumber, EscapeReturnsToMainMenu) {
  MemoryConsole console;
  console.press({Key::escape});
  EXPECT_THROW(readMenuNumber(console, 9), ReturnToMainMenu);
}

// A menu function that is three calls deep in a field when ESC comes.
int stepsAfterEscape = 0;
void deepField(Context& ctx) {
  editField(ctx.console, FieldInput{5, 5, 3, 0, false});
  ++stepsAfterEscape;
}
void nestedFunction(Context& ctx) {
  ctx.console.clearScreen();
  ctx.console.writeAt(1, 1, "NESTED SCREEN");
  deepField(ctx);
  ++stepsAfterEscape;
}
MenuFunction nestedOnOne(int number) {
  return number == 1 ? nestedFunction : nullptr;
}

TEST(MainLoop, EscapeInANestedFieldRedrawsTheMenuAndRunsNoFurtherStep) {
  Rig rig;
  stepsAfterEscape = 0;
  rig.console.press({"1", "AB", Key::escape});
  EXPECT_THROW(runMainLoop(rig.ctx, nestedOnOne), ConsoleClosed);
  EXPECT_EQ(stepsAfterEscape, 0);
  EXPECT_EQ(rig.console.row(8), std::string(29, ' ') + "***  MAIN MENU  ***");
}

TEST(MainLoop, EscapeAtTheMenuPromptRedrawsTheMenu) {
  Rig rig;
  rig.console.writeAt(24, 1, "left over");
  rig.console.press({Key::escape, "9"});
  runMainLoop(rig.ctx);
  EXPECT_EQ(rig.console.row(24), "");
}

TEST(MainLoop, NineClearsTheScreenAndEnds) {
  Rig rig;
  rig.console.press({"9"});
  runMainLoop(rig.ctx);
  EXPECT_EQ(rig.console.dump().find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

TEST(MainLoop, OptionWithoutAFunctionGoesStraightBack) {
  Rig rig;
  rig.console.press({"5", "9"});
  runMainLoop(rig.ctx, [](int) -> MenuFunction { return nullptr; });
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace quillon
