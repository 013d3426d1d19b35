#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include "core/return_to_main_menu.h"
#include "ui/memory_console.h"

namespace quillon {
namespace {

struct EditorCase {
  const char* name;
  const char* shown;  // the value shown in the field before editing
  int width;
  int minLen;
  bool keepAllowed;
  std::vector<MemoryConsole::Keystroke> keys;
  const char* text;
  bool entered;
  bool forward;
  const char* fieldAfter;  // the field's columns on screen afterwards
  int bells;
};

std::ostream& operator<<(std::ostream& out, const EditorCase& c) {
  return out << c.name;
}

class FieldEditorCases : public ::testing::TestWithParam<EditorCase> {};

TEST_P(FieldEditorCases, ReturnsTextFlagsScreenAndBells) {
  const EditorCase& c = GetParam();
  MemoryConsole console;
  console.writeAt(5, 10, c.shown);
  for (const auto& key : c.keys) console.press({key});
  const FieldResult result =
      editField(console, FieldInput{5, 10, c.width, c.minLen, c.keepAllowed});
  EXPECT_EQ(result.fieldText, c.text);
  EXPECT_EQ(result.fieldEntered, c.entered);
  EXPECT_EQ(result.fieldForward, c.forward);
  EXPECT_EQ(console.textAt(5, 10, c.width), c.fieldAfter);
  EXPECT_EQ(console.bells(), c.bells);
  EXPECT_EQ(console.keysLeft(), 0u);
}

const Key enter = Key::enter;

INSTANTIATE_TEST_SUITE_P(
    Edges, FieldEditorCases,
    ::testing::Values(
        EditorCase{
            "WidthOneEndsWithFirstCharacter", " ", 1, 0, true, {"y"}, "Y", true, true, "Y", 0},
        EditorCase{"TypeOverAndReturnBlanksTheRest",
                   "A0D",
                   3,
                   0,
                   true,
                   {"A", enter},
                   "A",
                   true,
                   true,
                   "A  ",
                   0},
        EditorCase{"RightArrowCopiesTheValueShown",
                   "A0D",
                   3,
                   0,
                   true,
                   {Key::right, Key::right, Key::right},
                   "A0D",
                   true,
                   true,
                   "A0D",
                   0},
        EditorCase{"LettersBecomeCapitals", "  ", 2, 0, false, {"ab"}, "AB", true, true, "AB", 0},
        EditorCase{"RefusedCharactersBeep",
                   "   ",
                   3,
                   0,
                   false,
                   {"\"", "[", "_", "{", Key::extended(72), "Z", enter},
                   "Z",
                   true,
                   true,
                   "Z  ",
                   5},
        EditorCase{"BackspaceOnEmptyBeeps",
                   "OLD",
                   3,
                   0,
                   true,
                   {Key::backspace, Key::left, enter},
                   "",
                   false,
                   true,
                   "OLD",
                   2},
        EditorCase{"BackspaceBlanksTheWholeField",
                   "OLD",
                   3,
                   0,
                   true,
                   {"X", Key::backspace, Key::f1},
                   "",
                   true,
                   false,
                   "   ",
                   0},
        EditorCase{"LeftArrowDeletesToo",
                   "OLD",
                   3,
                   0,
                   false,
                   {"XY", Key::left, enter},
                   "X",
                   true,
                   true,
                   "X  ",
                   0},
        EditorCase{
            "ReturnOnEmptyKeepsWhenAllowed", "OLD", 3, 0, true, {enter}, "", false, true, "OLD", 0},
        EditorCase{"ReturnOnEmptyWithoutKeepBlanksTheField",
                   "OLD",
                   3,
                   0,
                   false,
                   {enter},
                   "",
                   true,
                   true,
                   "   ",
                   0},
        EditorCase{"ReturnBelowMinimumBeepsAndWaits",
                   "OLD",
                   3,
                   1,
                   false,
                   {enter, "Q", enter},
                   "Q",
                   true,
                   true,
                   "Q  ",
                   1},
        EditorCase{"F1KeepsTypedAndRestOfOldValue",
                   "34567",
                   5,
                   5,
                   true,
                   {"12", Key::f1},
                   "12",
                   true,
                   false,
                   "12567",
                   0},
        EditorCase{"FullFieldNeedsNoReturnNorMinimum",
                   "    ",
                   4,
                   4,
                   false,
                   {"0012"},
                   "0012",
                   true,
                   true,
                   "0012",
                   0},
        EditorCase{"AcceptedSigns",
                   "      ",
                   6,
                   0,
                   false,
                   {" @!#$%"},
                   " @!#$%",
                   true,
                   true,
                   " @!#$%",
                   0}));

TEST(FieldEditor, EscapeReturnsToMainMenu) {
  MemoryConsole console;
  console.press({"AB", Key::escape});
  EXPECT_THROW(editField(console, FieldInput{3, 3, 5, 0, false}), ReturnToMainMenu);
}

TEST(FieldEditor, BackspaceLeavesTheCursorOnTheFirstColumn) {
  MemoryConsole console;
  console.writeAt(3, 3, "OLD");
  console.press({"X", Key::backspace, Key::f1});
  editField(console, FieldInput{3, 3, 3, 0, true});
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 3);
}

TEST(FieldEditor, CursorStandsAfterTheTypedText) {
  MemoryConsole console;
  console.press({"AB", Key::f1});
  editField(console, FieldInput{3, 3, 5, 0, false});
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 5);
}

TEST(MessageArea, ClearingLeavesColumns79And80OfRow24) {
  MemoryConsole console;
  for (int row = 22; row <= 24; ++row) console.writeAt(row, 1, std::string(79, 'x'));
  console.writeAt(24, 79, "YZ");
  clearMessageArea(console);
  EXPECT_EQ(console.row(22), "");
  EXPECT_EQ(console.row(23), "");
  EXPECT_EQ(console.row(24), std::string(78, ' ') + "YZ");
}

TEST(Pause, AnyKeyContinuesEscapeReturnsToMenu) {
  MemoryConsole console;
  console.press({"x"});
  pauseOrEscape(console);
  EXPECT_EQ(console.textAt(23, 9, 64),
            "Press [ESC] to return to Main Menu, any other key to continue...");
  console.press({Key::escape});
  EXPECT_THROW(pauseOrEscape(console), ReturnToMainMenu);
  console.press({Key::escape});
  EXPECT_THROW(waitKeyOrEscape(console), ReturnToMainMenu);
}

TEST(MemoryConsoleScript, RunningOutOfKeysEndsTheTestClearly) {
  MemoryConsole console;
  EXPECT_THROW(console.waitKey(), ConsoleClosed);
}

}  // namespace
}  // namespace quillon
