#include "maintain/edit_or_delete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/return_to_main_menu.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

const Key enter = Key::enter;
const Key f1 = Key::f1;
const Key escape = Key::escape;

const std::string fileName = "MAP8100.ORD";

// An item of the file being edited; the stock number and the serial tell
// the items apart.
std::string fileItem(const std::string& stock, const std::string& serial) {
  return standardItem(stock, "00001", serial);
}

std::string fileOf(const std::vector<std::string>& recordTexts) {
  std::string bytes;
  for (const auto& text : recordTexts) bytes += lineOf(text);
  return bytes;
}

const std::vector<std::string> fiveItems{
    fileItem("ABCDE11111", "0001"), fileItem("ABCDE22222", "0002"), fileItem("ABCDE33333", "0003"),
    fileItem("ABCDE44444", "0004"), fileItem("ABCDE55555", "0005")};

// Runs option 3 until the scripted keys end it with ESC.
void editUntilEscape(Rig& rig) {
  EXPECT_THROW(editOrDeleteItem(rig.ctx), ReturnToMainMenu) << rig.console.dump();
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

void editUntilKeysRunOut(Rig& rig) {
  EXPECT_THROW(editOrDeleteItem(rig.ctx), ConsoleClosed);
}

bool cursorAt(const Rig& rig, int row, int column) {
  return rig.console.screen().cursorRow() == row && rig.console.screen().cursorColumn() == column;
}

// The edit screen's fields: a stock number or a record number, the file
// name after "MAP" and the delete answer.
void nameItem(MemoryConsole& console, std::string_view stock, std::string_view recordNumber,
              std::string_view file, std::string_view answer) {
  console.type(stock);
  if (stock.size() < 15) console.press(enter);
  console.type(recordNumber);
  if (recordNumber.size() < 4) console.press(enter);
  console.type(file);
  console.type(answer);
  if (answer.empty()) console.press(enter);
}

// The order screen for an item that is kept whole but for a new quantity.
void changeQuantity(MemoryConsole& console, std::string_view quantity) {
  pressTimes(console, enter, 6);  // requisitioner to unit of issue, the stock number kept
  console.type(quantity);
  pressTimes(console, enter, 11);  // date to management code, then the save box
}

TEST(EditOrDeleteItem, DrawsTheEditScreen) {
  Rig rig;
  editUntilKeysRunOut(rig);
  const auto& c = rig.console;
  EXPECT_EQ(c.row(1), std::string(27, ' ') + "EDIT OR DELETE ITEM SCREEN");
  EXPECT_EQ(c.row(2), "");
  EXPECT_EQ(c.row(4),
            "Use this screen to modify an existing record or delete a record from an Order");
  EXPECT_EQ(c.row(5),
            "File.  To delete an entire order select Option 7.  You must know either the");
  EXPECT_EQ(c.row(6),
            "record number (position of record in the file, NOT the Serial!) or the stock");
  EXPECT_EQ(c.row(7), "number.  Do not enter both.");
  EXPECT_EQ(c.row(8), "");
  EXPECT_EQ(c.row(9), "Enter the STOCK NUMBER [               ]");
  EXPECT_EQ(c.row(11), std::string(10, ' ') + "or the");
  EXPECT_EQ(c.row(13), std::string(10, ' ') + "RECORD NUMBER [    ]");
  EXPECT_EQ(c.row(15), std::string(10, ' ') + "to edit or delete. Do not enter both.");
  EXPECT_EQ(c.row(18), "Enter the Order File [MAP    ]         Delete if Found (Y/N) [N]");
  EXPECT_EQ(c.row(19), std::string(18, ' ') + "Press [F1] to Back Window, [ESC] to Escape");
  EXPECT_EQ(c.row(20), std::string(28, ' ') + "[-->] to Copy Character");
  EXPECT_EQ(c.row(21), std::string(80, '='));
  EXPECT_TRUE(cursorAt(rig, 9, 25));
}

TEST(EditOrDeleteItem, RecordNumberThreeOfFiveEditsTheThirdLine) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), {}, format::sf344);
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "3", "MAP8100", "");
  changeQuantity(rig.console, "00099");
  rig.console.press(escape);
  editUntilEscape(rig);
  std::vector<std::string> expected = fiveItems;
  expected[2] = standardItem("ABCDE33333", "00099", "0003");
  EXPECT_EQ(rig.folder.read(fileName), fileOf(expected));
  EXPECT_EQ(rig.console.bells(), 0);
  // Back on the edit screen, drawn afresh.
  EXPECT_EQ(rig.console.row(1), std::string(27, ' ') + "EDIT OR DELETE ITEM SCREEN");
  EXPECT_EQ(rig.console.row(22), "");
  EXPECT_FALSE(rig.folder.exists("MAP8100.TMP"));
}

TEST(EditOrDeleteItem, TheOrderScreenShowsTheItemWithTheFilesName) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), {}, format::sf344);
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "2", "MAP8100", "N");
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(1), std::string(33, ' ') + "ORDER SCREEN");
  EXPECT_EQ(rig.console.row(2), std::string(60, ' ') + "Format: SF 344");
  EXPECT_EQ(rig.console.textAt(3, 59, 21), "Output in MAP8100.ORD");
  EXPECT_EQ(rig.console.textAt(9, 10, 15), "ABCDE22222     ");
  EXPECT_EQ(rig.console.textAt(9, 70, 5), "00001");
  EXPECT_EQ(rig.console.textAt(11, 39, 4), "0002");
  EXPECT_TRUE(cursorAt(rig, 3, 17));
}

TEST(EditOrDeleteItem, JumpOverFlagsDoNotApplyWhileEditing) {
  Rig rig;
  JumpOverFlags flags;
  flags.fill(1);
  writeDefinition(rig, standardDefaults(), flags);
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "1", "MAP8100", "");
  rig.console.press({"W99XYZ", "AC1"});  // requisitioner and document identifier are asked
  pressTimes(rig.console, enter, 4);
  rig.console.press({"00005"});
  pressTimes(rig.console, enter, 11);
  rig.console.press(escape);
  editUntilEscape(rig);
  OrderRecord changed = recordFromText(fiveItems[0]);
  changed.requisitioner = "W99XYZ";
  changed.docId = "AC1";
  changed.quantity = "00005";
  std::vector<std::string> expected = fiveItems;
  expected[0] = recordText(changed);
  EXPECT_EQ(rig.folder.read(fileName), fileOf(expected));
}

TEST(EditOrDeleteItem, AStockNumberSharedByTwoItemsEditsTheFirst) {
  Rig rig;
  const std::vector<std::string> items{fileItem("ABCDE11111", "0001"),
                                       fileItem("SHARED1234", "0002"),
                                       fileItem("SHARED1234", "0003")};
  rig.folder.write(fileName, fileOf(items));
  nameItem(rig.console, "shared1234", "", "MAP8100", "");
  changeQuantity(rig.console, "00077");
  rig.console.press(escape);
  editUntilEscape(rig);
  std::vector<std::string> expected = items;
  expected[1] = standardItem("SHARED1234", "00077", "0002");
  EXPECT_EQ(rig.folder.read(fileName), fileOf(expected));
}

TEST(EditOrDeleteItem, AChangedStockNumberReplacesTheItemFoundUnderTheOldOne) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "ABCDE44444", "", "MAP8100", "");
  pressTimes(rig.console, enter, 4);
  rig.console.press({"NEW 129876", enter});
  pressTimes(rig.console, enter, 13);  // unit of issue to the save box
  rig.console.press(escape);
  editUntilEscape(rig);
  std::vector<std::string> expected = fiveItems;
  expected[3] = fileItem("NEWX129876", "0004");
  EXPECT_EQ(rig.folder.read(fileName), fileOf(expected));
}

// The stock number is stored as "NEWX129876", but the field keeps showing
// the entry as typed while the item's other fields are changed.
TEST(EditOrDeleteItem, TheStockNumberFieldKeepsShowingTheEntryAsTyped) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "ABCDE44444", "", "MAP8100", "");
  pressTimes(rig.console, enter, 4);
  rig.console.press({"NEW 129876", enter});
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.state.order.stockNumber, "NEWX129876");
  EXPECT_EQ(rig.console.textAt(9, 10, 15), "NEW 129876     ");
  EXPECT_TRUE(cursorAt(rig, 9, 46));
}

// The order screen stores "NEW 129876" as "NEWX129876"; typed here as it
// was typed there, it finds the item.
TEST(EditOrDeleteItem, AStockNumberTypedWithBlanksFindsTheItemStoredWithX) {
  Rig rig;
  const std::vector<std::string> items{fileItem("ABCDE11111", "0001"),
                                       fileItem("NEWX129876", "0002")};
  rig.folder.write(fileName, fileOf(items));
  nameItem(rig.console, "NEW 129876", "", "MAP8100", "Y");
  rig.console.press(escape);
  editUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(fileName), fileOf({items[0]}));
}

TEST(EditOrDeleteItem, AFullFifteenCharacterStockNumberMatchesExactly) {
  Rig rig;
  const std::vector<std::string> items{fileItem("ABCDE1234567890", "0001"),
                                       fileItem("ABCDE123456789", "0002")};
  rig.folder.write(fileName, fileOf(items));
  nameItem(rig.console, "ABCDE123456789", "", "MAP8100", "Y");
  nameItem(rig.console, "ABCDE1234567890", "", "MAP8100", "N");
  changeQuantity(rig.console, "00002");
  rig.console.press(escape);
  editUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(fileName), lineOf(standardItem("ABCDE1234567890", "00002", "0001")));
}

TEST(EditOrDeleteItem, DeletingOneOfTwoLeavesTheOther) {
  Rig rig;
  rig.folder.write(fileName, fileOf({fiveItems[0], fiveItems[1]}));
  nameItem(rig.console, "", "1", "MAP8100", "y");
  rig.console.press(escape);
  editUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(fileName), lineOf(fiveItems[1]));
  // No message; the screen is drawn again over itself.
  EXPECT_EQ(rig.console.row(22), "");
  EXPECT_EQ(rig.console.row(13), std::string(10, ' ') + "RECORD NUMBER [    ]");
  EXPECT_EQ(rig.console.row(18),
            "Enter the Order File [MAP    ]         Delete if Found (Y/N) [N]");
  EXPECT_EQ(rig.console.bells(), 0);
}

TEST(EditOrDeleteItem, DeletingTheOnlyItemRemovesTheFile) {
  Rig rig;
  rig.folder.write(fileName, fileOf({fiveItems[0]}));
  nameItem(rig.console, "ABCDE11111", "", "MAP8100", "Y");
  rig.console.press(escape);
  editUntilEscape(rig);
  EXPECT_FALSE(rig.folder.exists(fileName));
  EXPECT_FALSE(rig.folder.exists("MAP8100.TMP"));
}

TEST(EditOrDeleteItem, StockNumberNotInTheFile) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "ZZZZZ99999", "", "MAP8100", "");
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), "Stock Number not in MAP8100.ORD");
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_TRUE(cursorAt(rig, 9, 25));  // the entry starts again at the stock number
  EXPECT_EQ(rig.folder.read(fileName), fileOf(fiveItems));
}

// After a search the fields still hold what was typed; what a step drops or
// empties is not left standing on the screen.
TEST(EditOrDeleteItem, AKeptStockNumberIsEmptyAndShownSo) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "ZZZZZ99999", "", "MAP8100", "");
  rig.console.press({enter, escape});  // RETURN keeps: an empty stock number
  editUntilEscape(rig);
  EXPECT_EQ(rig.console.textAt(9, 25, 15), std::string(15, ' '));
}

TEST(EditOrDeleteItem, F1DropsATypedRecordNumber) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "6", "MAP8100", "");
  rig.console.press({enter, "3", f1, escape});
  editUntilEscape(rig);
  EXPECT_EQ(rig.console.textAt(13, 26, 4), "6   ");
}

TEST(EditOrDeleteItem, F1DropsATypedFileName) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "6", "MAP8100", "");
  rig.console.press({enter, "2", enter, "MAP81", f1, escape});
  editUntilEscape(rig);
  EXPECT_EQ(rig.console.textAt(18, 23, 7), "MAP    ");
}

TEST(EditOrDeleteItem, ReturnAfterARefusedDeleteAnswerShowsN) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "ZZZZZ99999", "", "MAP8100", "X");
  rig.console.press({enter, escape});
  editUntilEscape(rig);
  EXPECT_EQ(rig.console.textAt(18, 63, 1), "N");
  EXPECT_EQ(rig.console.row(22), "Stock Number not in MAP8100.ORD");
}

TEST(EditOrDeleteItem, RecordNumberBeyondTheEnd) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "6", "MAP8100", "Y");
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), "There is no Item Number 6");
  EXPECT_EQ(rig.console.row(18),
            "Enter the Order File [MAP    ]         Delete if Found (Y/N) [N]");
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_TRUE(cursorAt(rig, 9, 25));
  EXPECT_EQ(rig.folder.read(fileName), fileOf(fiveItems));
}

TEST(EditOrDeleteItem, MissingFileAsksForTheNameAgain) {
  Rig rig;
  nameItem(rig.console, "", "1", "MAP8101", "Y");
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22),
            "File MAP8101.ORD Does Not Exist!  Please enter a valid file name");
  EXPECT_EQ(rig.console.row(18),
            "Enter the Order File [MAP    ]         Delete if Found (Y/N) [N]");
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_TRUE(cursorAt(rig, 18, 23));
}

TEST(EditOrDeleteItem, MissingFileThenTheRightName) {
  Rig rig;
  rig.folder.write(fileName, fileOf({fiveItems[0], fiveItems[1]}));
  nameItem(rig.console, "", "2", "MAP8101", "Y");
  rig.console.press({"MAP8100", "Y", escape});
  editUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(fileName), lineOf(fiveItems[0]));
}

struct RefusedCase {
  const char* name;
  std::vector<MemoryConsole::Keystroke> keys;  // up to the refusal, then a field to look at
  int bells;
  int row;  // where the cursor waits afterwards
  int column;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
  return out << c.name;
}

class EditScreenRefusals : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(EditScreenRefusals, BellAndTheFieldAgain) {
  const RefusedCase& c = GetParam();
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  for (const auto& key : c.keys) rig.console.press({key});
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.bells(), c.bells) << rig.console.dump();
  EXPECT_TRUE(cursorAt(rig, c.row, c.column)) << rig.console.dump();
  EXPECT_EQ(rig.folder.read(fileName), fileOf(fiveItems));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EditScreenRefusals,
    ::testing::Values(
        RefusedCase{"RecordNumberZero", {enter, "0", enter}, 1, 13, 26},
        RefusedCase{"RecordNumberFourBlanks", {enter, "    "}, 1, 13, 26},
        RefusedCase{"RecordNumberLetters", {enter, "AB", enter}, 1, 13, 26},
        RefusedCase{"NeitherSearch", {enter, enter}, 1, 9, 25},
        RefusedCase{"BothSearches", {"ABCDE11111", enter, "1", enter}, 1, 9, 25},
        RefusedCase{"RecordNumberBehindABlankIsNoSearch", {enter, " 1", enter}, 1, 9, 25},
        RefusedCase{"NameNotBeginningWithMap", {enter, "1", enter, "XAP8100"}, 1, 18, 23},
        RefusedCase{"NameLeavingTheFolder", {enter, "1", enter, "MAP/../"}, 1, 18, 23},
        RefusedCase{"NameWithASlash", {enter, "1", enter, "MAP/ABC"}, 1, 18, 23},
        RefusedCase{"ShortName", {enter, "1", enter, "MAP81", enter}, 1, 18, 28},
        RefusedCase{"DeleteAnswer", {enter, "1", enter, "MAP8100", "X"}, 1, 18, 63},
        // F1 in the stock number is no back window: the entry is taken.
        RefusedCase{"F1InTheStockNumberGoesOn", {"ABCDE", f1}, 0, 13, 26},
        RefusedCase{"F1FromTheRecordNumber", {enter, "1", f1}, 0, 9, 25},
        RefusedCase{"F1FromTheFileName", {enter, "1", enter, "MA", f1}, 0, 13, 26},
        RefusedCase{"F1FromTheDeleteAnswer", {enter, "1", enter, "MAP8100", f1}, 0, 18, 23}));

TEST(EditOrDeleteItem, BothSearchesDrawTheScreenAgainOverItself) {
  Rig rig;
  rig.console.press({"ABCDE11111", enter, "1", enter});
  editUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(9), "Enter the STOCK NUMBER [               ]");
  EXPECT_EQ(rig.console.row(13), std::string(10, ' ') + "RECORD NUMBER [    ]");
}

TEST(EditOrDeleteItem, ABlankDocIdIsStillRefusedAfterTheDefaultsScreen) {
  Rig rig;
  rig.state.defaultsMode = true;  // the defaults screen ran earlier in the run
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "1", "MAP8100", "");
  rig.console.press({enter, "   ", enter});  // the blanks are refused, the code kept
  pressTimes(rig.console, enter, 16);
  rig.console.press(escape);
  editUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_FALSE(rig.state.defaultsMode);
  EXPECT_EQ(rig.folder.read(fileName), fileOf(fiveItems));
}

TEST(EditOrDeleteItem, EscapeOnTheOrderScreenLeavesTheFileUnchanged) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "4", "MAP8100", "");
  pressTimes(rig.console, enter, 6);
  rig.console.press({"00099", escape});
  editUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(fileName), fileOf(fiveItems));
  EXPECT_FALSE(rig.folder.exists("MAP8100.TMP"));
}

TEST(EditOrDeleteItem, TheSavedMessageAndTheNextItem) {
  Rig rig;
  rig.folder.write(fileName, fileOf(fiveItems));
  nameItem(rig.console, "", "5", "MAP8100", "");
  changeQuantity(rig.console, "00050");
  nameItem(rig.console, "", "1", "MAP8100", "Y");
  rig.console.press(escape);
  editUntilEscape(rig);
  std::vector<std::string> expected{fiveItems[1], fiveItems[2], fiveItems[3],
                                    standardItem("ABCDE55555", "00050", "0005")};
  EXPECT_EQ(rig.folder.read(fileName), fileOf(expected));
}

}  // namespace
}  // namespace quillon::testing
