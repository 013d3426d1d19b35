#include "ui/screen_model.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(ScreenModel, ClearedCellsAreBlankAndCursorAtHome) {
  ScreenModel screen;
  screen.moveTo(5, 7);
  screen.write("X");
  screen.clear();
  EXPECT_EQ(screen.charAt(5, 7), ' ');
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenModel, TextThatDoesNotFitStartsOnTheNextRow) {
  ScreenModel screen;
  screen.moveTo(2, 76);
  screen.write("ABCDEF");
  EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
  EXPECT_EQ(screen.rowText(3).substr(0, 6), "ABCDEF");
}

TEST(ScreenModel, TextReachingColumn80LeavesCursorOnNextRow) {
  ScreenModel screen;
  screen.write(std::string(80, '='));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenModel, LongTextFromColumnOneWrapsAtColumn80) {
  ScreenModel screen;
  const std::string text = std::string(80, 'a') + std::string(80, 'b') + "ccccccc";
  screen.write(text);
  EXPECT_EQ(screen.rowText(1), std::string(80, 'a'));
  EXPECT_EQ(screen.rowText(2), std::string(80, 'b'));
  EXPECT_EQ(screen.rowText(3).substr(0, 8), "ccccccc ");
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 8);
}

TEST(ScreenModel, LongTextThatDoesNotFitTheRestOfTheRowStartsOnTheNextRow) {
  ScreenModel screen;
  screen.write(std::string(155, 'x'));  // ends on row 2 at column 75
  screen.write(std::string(158, 'y'));
  EXPECT_EQ(screen.rowText(2), std::string(75, 'x') + std::string(5, ' '));
  EXPECT_EQ(screen.rowText(3), std::string(80, 'y'));
  EXPECT_EQ(screen.rowText(4).substr(0, 79), std::string(78, 'y') + " ");
}

TEST(ScreenModel, WriteNumberPutsBlanksAroundTheDigits) {
  ScreenModel screen;
  screen.writeNumber(13);
  screen.writeNumber(-5);
  EXPECT_EQ(screen.rowText(1).substr(0, 8), " 13 -5  ");
}

TEST(ScreenModel, EndLineBelowTheLastRowScrollsUp) {
  ScreenModel screen;
  screen.moveTo(25, 1);
  screen.write("bottom");
  screen.endLine();
  EXPECT_EQ(screen.rowText(24).substr(0, 6), "bottom");
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(ScreenModel, TabToMovesWithinTheRow) {
  ScreenModel screen;
  screen.moveTo(4, 3);
  screen.tabTo(71);
  screen.write("Page");
  EXPECT_EQ(screen.rowText(4).substr(70, 4), "Page");
}

}  // namespace
}  // namespace quillon
