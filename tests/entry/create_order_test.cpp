/*
 * Runs the order-entry option against a scripted console and checks the screen, the bells and the
 * order file it leaves. A case builds its own Rig, which holds the console, working state, clock,
 * folder and file layer, optionally writes a definition or an existing order file, and queues the
 * keys. The keys have to be queued before the run, because createOrder consumes them and then
 * leaves by an exception: ESC gives ReturnToMainMenu, an empty key queue gives ConsoleClosed. The
 * second way out freezes the screen in the middle of an item, so help lines and cursor can be
 * examined. A few cases call drawOrderScreen or savedMessageColumn directly, without any keys.
 */
#include "entry/create_order.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "entry/order_screen.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

const Key enter = Key::enter;
const Key f1 = Key::f1;
const Key escape = Key::escape;

// Runs option 1 until the scripted keys end it with ESC.
void createUntilEscape(Rig& rig) {
  // The exception alone would also come from an ESC reached too early or at the wrong field. The
  // empty key queue checked next shows that the run asked for as many keys as the script holds.
  EXPECT_THROW(createOrder(rig.ctx), ReturnToMainMenu) << rig.console.dump();
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

// Runs option 1 until the scripted keys run out, to look at the screen in
// the middle of the sequence.
void createUntilKeysRunOut(Rig& rig) {
  // ConsoleClosed stands for a field still waiting for input, so whatever that field drew is left
  // on the screen for the caller to check.
  EXPECT_THROW(createOrder(rig.ctx), ConsoleClosed);
}

bool cursorAt(const Rig& rig, int row, int column) {
  return rig.console.screen().cursorRow() == row && rig.console.screen().cursorColumn() == column;
}

// The stock and quantity texts are expected on row 22, the date text on row 23. The date field's
// row 22 has the same words as the quantity's, so only its second line tells the two apart.
const char* const stockHelp = "Required entry, must be at least 6 characters";
const char* const quantityHelp = "Required entry, numeric field";
const char* const dateHelp =
    "The date displayed in the correct julian date based on your system clock";

// Gives each field the same jump-over flag. With 1 throughout, a run starts at the stock number,
// which keeps the key scripts below short.
JumpOverFlags allFlags(int flag) {
  JumpOverFlags flags;
  flags.fill(flag);
  return flags;
}

// With no keys queued the run stops at the first field, so the screen is checked as drawn, before
// anything is typed. W12ABC, A0D, RT1 and the other values come from the definition, while the
// stock number and quantity start blank.
TEST(CreateOrder, DrawsTheOrderScreenWithTheDefaults) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  createUntilKeysRunOut(rig);
  const auto& c = rig.console;
  EXPECT_EQ(c.row(1), std::string(33, ' ') + "ORDER SCREEN");
  EXPECT_EQ(c.row(2), std::string(60, ' ') + "Format: AUTODIN");
  EXPECT_EQ(c.row(3), "Requisitioner  [W12ABC]" + std::string(35, ' ') + "Output in MAP8142.ORD");
  EXPECT_EQ(c.row(4), "");
  EXPECT_EQ(c.row(5), std::string(80, '='));
  // The gaps fix the columns used by the cursor checks: 13 characters of DOC-ID, 16 blanks, 17 of
  // Routing ID and 12 blanks make 58, and the 11 characters up to the bracket put the Media St
  // value at column 70.
  EXPECT_EQ(c.row(7), "DOC-ID  [A0D]" + std::string(16, ' ') + "Routing ID  [RT1]" +
                          std::string(12, ' ') + "Media St  [0]");
  EXPECT_EQ(c.row(9),
            "STK NO  [               ]    Unit of Issue  [EA]          Quantity  [     ]");
  EXPECT_EQ(c.row(11), "Date  [8142]" + std::string(17, ' ') + "Serial  [0001]" +
                           std::string(15, ' ') + "Demand Cd  [R]");
  EXPECT_EQ(c.row(13),
            "Suppl Address  [      ]      Signal Cd  [A]" + std::string(15, ' ') + "Fund Cd  [NS]");
  EXPECT_EQ(c.row(15), "Proj Cd  [   ]" + std::string(15, ' ') + "Priority  [15]" +
                           std::string(15, ' ') + "Req Deliv Dt  [   ]");
  EXPECT_EQ(c.row(17), "Advice Cd  [2B]" + std::string(14, ' ') + "Mgmt Cd  [F]" +
                           std::string(17, ' ') + "[ ]");
  EXPECT_EQ(c.row(19),
            std::string(13, ' ') + "Press [RETURN] to Copy Field, [-->] to Copy Character");
  EXPECT_EQ(c.row(20), std::string(18, ' ') + "Press [F1] to Back Window, [ESC] when Done");
  EXPECT_EQ(c.row(21), std::string(80, '='));
  // The first field is the requisitioner, with its help lines.
  EXPECT_EQ(c.row(22), "Required entry, fixed length");
  // The label, two blanks and the bracket take 16 columns, so the requisitioner's value starts at
  // column 17.
  EXPECT_TRUE(cursorAt(rig, 3, 17));
}

struct FormatCase {
  int outputFormat;  // 0: no requisition definition file
  const char* shown;
};

// googletest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
  return out << "format " << c.outputFormat;
}

class OrderScreenFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OrderScreenFormat, ShowsTheFormatName) {
  Rig rig;
  // Format 0 writes no definition, so the state's format has to stay at 0, and that is shown as
  // Undeclared just like the unlisted numbers 4 and 7.
  if (GetParam().outputFormat != 0) {
    writeDefinition(rig, standardDefaults(), {}, GetParam().outputFormat);
  }
  OrderScreen screen;
  screen.fileName = todaysFile;
  drawOrderScreen(rig.ctx, screen);
  EXPECT_EQ(rig.console.row(2), std::string(60, ' ') + "Format: " + GetParam().shown);
  EXPECT_EQ(rig.state.outputFormat, GetParam().outputFormat);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, OrderScreenFormat,
                         ::testing::Values(FormatCase{1, "AUTODIN"}, FormatCase{2, "SF 344"},
                                           FormatCase{3, "Sales Agent"},
                                           FormatCase{4, "Undeclared"}, FormatCase{7, "Undeclared"},
                                           FormatCase{0, "Undeclared"}));

// With no definition there is nothing to load, and drawing must not reset what the state already
// holds: the document identifier and the flag set here survive, and the identifier is what appears
// on the screen.
TEST(DrawOrderScreen, NoDefinitionLeavesWorkingFieldsAndFlags) {
  Rig rig;
  rig.state.order.docId = "AC1";
  rig.state.jumpOver[2] = 1;
  OrderScreen screen;
  drawOrderScreen(rig.ctx, screen);
  EXPECT_EQ(rig.state.order.docId, "AC1");
  EXPECT_EQ(rig.state.jumpOver[2], 1);
  EXPECT_EQ(rig.console.textAt(7, 10, 3), "AC1");
}

// The definition carries A0D as document identifier and the item AC1, so a draw that loaded the
// defaults in edit mode would show at once. The flags are no part of an item and still come from
// the definition.
TEST(DrawOrderScreen, EditModeKeepsTheItemsValuesButLoadsTheFlags) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  // The record is read by position: AC1, RT2, media 5, fifteen characters of stock number, PD,
  // 00099, W99XYZ, date 8100, serial 0042, demand code N. The rows checked below show these
  // values.
  rig.state.order =
      recordFromText("AC1RT25ABCDE12345     PD00099W99XYZ81000042N      DRS      07   2J      ");
  OrderScreen screen;
  screen.editMode = true;
  screen.fileName = "MAP8100.ORD";
  drawOrderScreen(rig.ctx, screen);
  EXPECT_EQ(rig.state.order.docId, "AC1");
  EXPECT_EQ(rig.state.jumpOver, allFlags(1));
  EXPECT_EQ(rig.console.row(9),
            "STK NO  [ABCDE12345     ]    Unit of Issue  [PD]          Quantity  [00099]");
  EXPECT_EQ(rig.console.textAt(11, 1, 14), "Date  [8100]  ");
  EXPECT_EQ(rig.console.textAt(11, 30, 14), "Serial  [0042]");
  EXPECT_EQ(rig.console.textAt(3, 59, 21), "Output in MAP8100.ORD");
}

// The second item is given an empty quantity and is saved with 00010, since entries other than the
// stock number repeat from the item before. ESC on the third item drops NEW123, so the file ends
// after two lines.
TEST(CreateOrder, TwoItemsAreAppendedAndEscapeEnds) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  typeItem(rig.console, "ABCDE12345", "00010", true);
  typeItem(rig.console, "XYZ999", "", false);
  // The third item is left on the screen with ESC.
  pressTimes(rig.console, enter, 4);
  rig.console.press({"NEW123", enter, escape});
  createUntilEscape(rig);
  // The first line is spelled out in full, which checks the record layout without relying on
  // standardItem. The second may then use the helper.
  EXPECT_EQ(rig.folder.read(todaysFile),
            lineOf("A0DRT10ABCDE12345     EA00010W12ABC81420001R      ANS      15   2B     F") +
                lineOf(standardItem("XYZ999", "00010", "0002")));
  // The serial moves on when an item is saved, not when the next one is: two saved items leave
  // 0003 on the screen although the third never reaches the file.
  EXPECT_EQ(rig.console.textAt(11, 39, 4), "0003");
  EXPECT_EQ(rig.console.bells(), 0);
}

TEST(CreateOrder, EveryJumpOverFlagOneAsksOnlyStockQuantitySaveAndTheFirstDate) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  // Five digits end the quantity by themselves, so the two RETURNs after 00010 answer the date and
  // the save box. The second item has one RETURN there, because its date is no longer asked.
  rig.console.press({"ABCDE12345", enter, "00010", enter, enter});
  rig.console.press({"XYZ999", enter, "00002", enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00010", "0001")) +
                                             lineOf(standardItem("XYZ999", "00002", "0002")));
  EXPECT_EQ(rig.console.bells(), 0);
}

// A flag of 2 counts as not set. The script answers the complete sequence of fields, so a field
// skipped by mistake would shift the later keys and spoil the saved line.
TEST(CreateOrder, OnlyAFlagOfExactlyOneJumpsOver) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(2));
  typeItem(rig.console, "ABCDE12345", "00010", true);
  rig.console.press(escape);
  createUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00010", "0001")));
}

// The eleven RETURNs answer the date, demand code, supplementary address, signal, fund, project,
// priority, delivery date, advice and management codes, and the save box. The next item then opens
// at Media St, column 70, the first field whose flag is 0.
TEST(CreateOrder, AfterASaveTheFirstFieldNotJumpedOverIsAsked) {
  Rig rig;
  JumpOverFlags flags = allFlags(0);
  flags[0] = flags[1] = flags[2] = 1;  // requisitioner, document and routing identifier
  writeDefinition(rig, standardDefaults(), flags);
  rig.console.press(enter);  // media status
  rig.console.press({"ABCDE12345", enter, enter, "00010"});
  pressTimes(rig.console, enter, 11);
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), "Optional entry, fixed length, enter one of the following codes:");
  EXPECT_TRUE(cursorAt(rig, 7, 70));
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00010", "0001")));
}

// The first field has none before it: what was typed becomes the
// requisitioner, and the bell asks for six characters.
TEST(CreateOrder, F1InTheRequisitionerTakesWhatWasTyped) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  rig.console.press({"AB", f1, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 1);
  // ESC does not put the default W12ABC back: the two typed characters stay in the working order,
  // even though the field had refused to end with them.
  EXPECT_EQ(rig.state.order.requisitioner, "AB");
  EXPECT_EQ(rig.console.textAt(3, 17, 6), "AB    ");
}

TEST(CreateOrder, F1InUnitOfIssueGoesBackToTheStockNumberAndOnToAJumpedField) {
  Rig rig;
  JumpOverFlags flags = allFlags(0);
  flags[3] = 1;  // media status
  writeDefinition(rig, standardDefaults(), flags);
  // Three RETURNs pass the requisitioner, document and routing identifiers. Media status is jumped
  // over on the way forward, so the stock number is the next to ask.
  pressTimes(rig.console, enter, 3);
  rig.console.press({"ABCDE12345", enter, f1});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), stockHelp);
  EXPECT_TRUE(cursorAt(rig, 9, 10));

  // F1 again leads to Media St, although it is a jump-over field.
  Rig again;
  writeDefinition(again, standardDefaults(), flags);
  pressTimes(again.console, enter, 3);
  again.console.press({"ABCDE12345", enter, f1, f1});
  createUntilKeysRunOut(again);
  EXPECT_EQ(again.console.row(22),
            "Optional entry, fixed length, enter one of the following codes:");
  EXPECT_TRUE(cursorAt(again, 7, 70));
}

// Going back reaches the date although it has been accepted already. An accepted date is passed
// over only when the next item goes forward, as a later case checks.
TEST(CreateOrder, F1InDemandCodeGoesBackToTheAcceptedDate) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  pressTimes(rig.console, enter, 4);
  rig.console.press({"ABCDE12345", enter, enter, "00010", enter, f1});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(23), dateHelp);
  EXPECT_TRUE(cursorAt(rig, 11, 8));
}

TEST(CreateOrder, F1FromTheDateGoesToTheQuantityWithItsHelp) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  pressTimes(rig.console, enter, 4);
  rig.console.press({"ABCDE12345", enter, enter, "00010", f1});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), quantityHelp);
  EXPECT_TRUE(cursorAt(rig, 9, 70));
}

// After the quantity of the second item the cursor lands on the demand code at column 71, not on
// the date at column 8. The acceptance lasts for the run rather than for one item.
TEST(CreateOrder, TheAcceptedDateIsNotAskedForTheNextItem) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  typeItem(rig.console, "ABCDE12345", "00010", true);
  pressTimes(rig.console, enter, 4);
  rig.console.press({"XYZ999", enter, enter, "00001"});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), "Optional entry, alphabetic field");
  EXPECT_TRUE(cursorAt(rig, 11, 71));
}

struct OwnHelpCase {
  const char* field;
  std::vector<MemoryConsole::Keystroke> keys;  // the keys that lead to the field
  std::array<const char*, 3> lines;            // rows 22 to 24
  int row;
  int column;
};

std::ostream& operator<<(std::ostream& out, const OwnHelpCase& c) {
  return out << c.field;
}

class OrderScreenOwnHelp : public ::testing::TestWithParam<OwnHelpCase> {};

// The stock number, quantity and date fields clear the help of the field
// before and write their own three lines.
TEST_P(OrderScreenOwnHelp, ClearTheMessageAreaAndWriteThreeLines) {
  const OwnHelpCase& c = GetParam();
  Rig rig;
  // Jumping over the other fields makes the stock number the first to ask, which is why its case
  // needs no keys, and the quantity and date need only the fields before them.
  writeDefinition(rig, standardDefaults(), allFlags(1));
  for (const auto& key : c.keys) rig.console.press({key});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), c.lines[0]);
  EXPECT_EQ(rig.console.row(23), c.lines[1]);
  EXPECT_EQ(rig.console.row(24), c.lines[2]);
  EXPECT_TRUE(cursorAt(rig, c.row, c.column)) << rig.console.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OrderScreenOwnHelp,
    ::testing::Values(
        OwnHelpCase{"StockNumber",
                    {},
                    {"Required entry, must be at least 6 characters",
                     "Enter a valid ZEB stock number that you require (see appropriate ZEB "
                     "catalog)",
                     "Note: the sheet number must start at the 6th position"},
                    9,
                    10},
        OwnHelpCase{"Quantity",
                    {"ABCDE12345", enter},
                    {"Required entry, numeric field",
                     "Enter the quantity you need of the item, padded with zeroes",
                     "Use numeric characters only, Range 00000-99999"},
                    9,
                    70},
        OwnHelpCase{"Date",
                    {"ABCDE12345", enter, "00010"},
                    {"Required entry, numeric field",
                     "The date displayed in the correct julian date based on your system clock",
                     "You may change it now ONLY to any other valid julian date"},
                    11,
                    8}));

// A refused quantity is typed again from the start. Had the 12 been kept, the next keys would have
// filled the field as 12000 instead of 00012. The last two RETURNs are for the date and the save
// box.
TEST(CreateOrder, QuantityOfTwoDigitsBeepsAndFiveDigitsEndTheField) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press({"ABCDE12345", enter, "12", enter, "00012", enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00012", "0001")));
}

// Each entry fills the five positions and so ends without RETURN. The check is made on the whole
// entry: five blanks ring one bell, not five, so three refused entries give three bells.
TEST(CreateOrder, QuantityRefusesLettersAndBlanks) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press(
      {"ABCDE12345", enter, "0001A", "     ", "1 000", "01000", enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 3);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "01000", "0001")));
}

// The quantity is set in the working state only, as if received earlier, and the field starts out
// blank. RETURN on the blank field takes 00007 without a bell, unlike the next case, where there
// is nothing to keep.
TEST(CreateOrder, EmptyQuantityKeepsTheOneLastReceivedThoughNotShown) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.state.order.quantity = "00007";
  rig.console.press({"ABCDE12345", enter, enter, enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00007", "0001")));
  // Once kept, the quantity is shown.
  EXPECT_EQ(rig.console.textAt(9, 70, 5), "00007");
}

TEST(CreateOrder, EmptyQuantityNeverReceivedBeeps) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press({"ABCDE12345", enter, enter, "00003", enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00003", "0001")));
}

// The message column is 18 in each case because the typed numbers have ten characters: the message
// is then 44 long, and (80 - 44) / 2 is 18.
struct StockCase {
  const char* typed;
  const char* stored;
  int messageColumn;
};

std::ostream& operator<<(std::ostream& out, const StockCase& c) {
  return out << '"' << c.typed << '"';
}

class StockNumberBlanks : public ::testing::TestWithParam<StockCase> {};

// The field keeps showing the entry as typed; the file and the saved-item
// message hold the number as stored.
TEST_P(StockNumberBlanks, AmongTheFirstFiveBecomeXWhileTheFieldShowsTheEntry) {
  const StockCase& c = GetParam();
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press({c.typed, enter, "00001", enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem(c.stored, "00001", "0001")));
  std::string typed = c.typed;
  typed.resize(15, ' ');
  EXPECT_EQ(rig.console.textAt(9, 10, 15), typed);
  const std::string message = std::string("Record ") + c.stored + " saved to disk, continue...";
  EXPECT_EQ(rig.console.row(4), std::string(c.messageColumn - 1, ' ') + message);
}

// Only positions one to five are changed. In the first entry the blank at position three becomes X
// while the one at position six stays; in the last, positions one and five change and the later
// blanks stay.
INSTANTIATE_TEST_SUITE_P(Entries, StockNumberBlanks,
                         ::testing::Values(StockCase{"AB CD 1234", "ABXCD 1234", 18},
                                           StockCase{"ABCD 12345", "ABCDX12345", 18},
                                           StockCase{"ABCDE 2345", "ABCDE 2345", 18},
                                           StockCase{" BCD 1 2 3", "XBCDX1 2 3", 18}));

// The entry with a sign is thrown away whole, but a short one stays in the field: after RETURN is
// refused on ABCDE, the single A completes it to ABCDEA. The quantity field differs, as it starts
// over.
TEST(CreateOrder, StockNumberRefusesSignsShortEntriesAndAKeep) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press(
      {enter, "AB-CD1", enter, "ABCDE", enter, "A", enter, "00001", enter, enter, escape});
  createUntilEscape(rig);
  // The keep, the sign, and RETURN below six characters.
  EXPECT_EQ(rig.console.bells(), 3);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDEA", "00001", "0001")));
}

struct DateCase {
  const char* typed;
  int bells;
  const char* stored;
};

std::ostream& operator<<(std::ostream& out, const DateCase& c) {
  return out << '"' << c.typed << '"';
}

class OrderDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(OrderDate, In1988) {
  const DateCase& c = GetParam();
  Rig rig;
  // 21 May 1988 is day 142 of a leap year (121 days to the end of April, plus 21), which gives the
  // 8142 the field shows: last digit of the year, then the day.
  rig.clock.time = DateTime{1988, 5, 21, 10, 30};
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press({"ABCDE12345", enter, "00001"});
  rig.console.type(c.typed);
  // Four characters end the field by themselves. A RETURN sent after a full date would be taken by
  // whatever asks next, and the script would be one key out of step.
  if (std::string_view(c.typed).size() < 4) rig.console.press(enter);
  if (c.bells > 0) rig.console.press(enter);  // the refused date is given up for the shown one
  rig.console.press({enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), c.bells);
  OrderRecord expected = recordFromText(standardItem("ABCDE12345", "00001", "0001"));
  expected.julianDate = c.stored;
  // The file keeps the name of the day, whatever date the item carries.
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(recordText(expected)));
}

// 7366 is refused and 8366 taken, since 1987 has 365 days and 1988 has 366. Day 000 and a letter
// are refused too, while a short 12 passes without a bell and is stored as typed.
INSTANTIATE_TEST_SUITE_P(Entries, OrderDate,
                         ::testing::Values(DateCase{"8A10", 1, "8142"}, DateCase{"0000", 1, "8142"},
                                           DateCase{"7366", 1, "8142"}, DateCase{"8366", 0, "8366"},
                                           DateCase{"9365", 0, "9365"}, DateCase{"12", 0, "12"},
                                           DateCase{"", 0, "8142"}));

struct CentringCase {
  const char* stock;
  int column;
};

std::ostream& operator<<(std::ostream& out, const CentringCase& c) {
  return out << c.stock;
}

class SavedMessage : public ::testing::TestWithParam<CentringCase> {};

TEST_P(SavedMessage, IsCentredOnRowFourWithAnExactHalfToTheEvenColumn) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  // The row is filled beforehand so that anything left standing beside the message would fail the
  // comparison of the whole row.
  rig.console.writeAt(4, 1, std::string(80, '#'));
  rig.console.press({GetParam().stock});
  // A stock number of 15 characters fills the field and ends it, so RETURN is sent only after
  // shorter ones.
  if (std::string_view(GetParam().stock).size() < 15) rig.console.press(enter);
  rig.console.press({"00001", enter, enter, escape});
  createUntilEscape(rig);
  const std::string message =
      std::string("Record ") + GetParam().stock + " saved to disk, continue...";
  EXPECT_EQ(rig.console.row(4), std::string(GetParam().column - 1, ' ') + message);
}

// The text around the stock number is 34 characters long. Six more make 40 and column 20; seven
// make 41, where 19.5 goes to 20; fifteen make 49, where 15.5 goes to 16.
INSTANTIATE_TEST_SUITE_P(StockLengths, SavedMessage,
                         ::testing::Values(CentringCase{"ABCDEF", 20},
                                           CentringCase{"ABCDE1234567890", 16},
                                           CentringCase{"ABCDE12", 20},
                                           CentringCase{"ABCDE123", 19}));

// The argument is the length of the message and the result is half of what 80 columns leave. The
// length of 43 tells the rule from plain rounding up: 18.5 gives 18, not 19.
TEST(SavedMessageColumn, RoundsAnExactHalfToTheEvenColumn) {
  EXPECT_EQ(savedMessageColumn(40), 20);
  EXPECT_EQ(savedMessageColumn(49), 16);  // 15.5
  EXPECT_EQ(savedMessageColumn(41), 20);  // 19.5
  EXPECT_EQ(savedMessageColumn(43), 18);  // 18.5
}

// The question comes before any field is asked, and the cursor stands on the proposed A at column
// 46.
TEST(CreateOrder, ExistingFileWarnsAndAsksToOverwriteOrAppend) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  rig.folder.write(todaysFile, lineOf(standardItem("ABCDE12345", "00001", "0999")));
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.row(22), "Warning!  File MAP8142.ORD already exists!");
  EXPECT_EQ(rig.console.row(23), "Overwrite or Append to Existing File? (O/A) [A]");
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_TRUE(cursorAt(rig, 23, 46));
}

struct AppendCase {
  const char* lastSerial;
  std::vector<MemoryConsole::Keystroke> answer;
  const char* nextSerial;
  int bells;  // the warning's bell included
};

std::ostream& operator<<(std::ostream& out, const AppendCase& c) {
  return out << "last serial " << c.lastSerial;
}

class AppendToExistingFile : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendToExistingFile, ContinuesTheSerialsOfTheFile) {
  const AppendCase& c = GetParam();
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  // The first line has serial 0001 in each case, so numbering from the first item instead of the
  // last would give 0002 and fail.
  const std::string existing = lineOf(standardItem("OLD1234567", "00001", "0001")) +
                               lineOf(standardItem("OLD7654321", "00001", c.lastSerial));
  rig.folder.write(todaysFile, existing);
  // The answer is a single key without RETURN; the keys after it already belong to the first item.
  for (const auto& key : c.answer) rig.console.press({key});
  rig.console.press({"ABCDE12345", enter, "00002", enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), c.bells);
  EXPECT_EQ(rig.folder.read(todaysFile),
            existing + lineOf(standardItem("ABCDE12345", "00002", c.nextSerial)));
}

// Serials have four digits, so 9999 is followed by 0000, not 0001. RETURN and F1 both take the
// proposed A, and X and Q ring one bell each on top of the warning's.
INSTANTIATE_TEST_SUITE_P(Serials, AppendToExistingFile,
                         ::testing::Values(AppendCase{"0999", {"A"}, "1000", 1},
                                           AppendCase{"9999", {"a"}, "0000", 1},
                                           AppendCase{"0041", {enter}, "0042", 1},
                                           AppendCase{"0041", {f1}, "0042", 1},
                                           AppendCase{"0041", {"X", "Q", "A"}, "0042", 3}));

TEST(CreateOrder, AppendShowsTheNextSerial) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  rig.folder.write(todaysFile, lineOf(standardItem("OLD1234567", "00001", "0999")));
  rig.console.press({"A"});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.textAt(11, 30, 14), "Serial  [1000]");
}

// A line of only blanks (an editor's leftover) holds no item: the serial
// goes on from the last item above it.
TEST(CreateOrder, AppendPassesOverALineOfOnlyBlanks) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  rig.folder.write(todaysFile, lineOf(standardItem("OLD1234567", "00001", "0042")) +
                                   std::string(74, ' ') + "\r\n");
  rig.console.press({"A"});
  createUntilKeysRunOut(rig);
  EXPECT_EQ(rig.console.textAt(11, 30, 14), "Serial  [0043]");
}

// The old file goes as soon as O is answered, before any item is saved. Leaving with ESC straight
// afterwards therefore leaves no file for the day.
TEST(CreateOrder, OverwriteDeletesTheFileEvenWhenNothingIsSaved) {
  Rig rig;
  writeDefinition(rig, standardDefaults());
  rig.folder.write(todaysFile, lineOf(standardItem("OLD1234567", "00001", "0999")));
  rig.console.press({"O", escape});
  createUntilEscape(rig);
  EXPECT_FALSE(rig.folder.exists(todaysFile));
}

// Numbering restarts at 0001 rather than going on to 1000 from the deleted file. The small o is
// accepted like the capital.
TEST(CreateOrder, OverwriteNumbersFromTheDefaultSerial) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.folder.write(todaysFile, lineOf(standardItem("OLD1234567", "00001", "0999")));
  rig.console.press({"o", "ABCDE12345", enter, "00002", enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00002", "0001")));
}

// The second RETURN accepts the date, so ESC falls in the save box. The file is absent afterwards,
// so it is not created before the first save.
TEST(CreateOrder, EscapeInTheSaveBoxLeavesTheItemUnsaved) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press({"ABCDE12345", enter, "00002", enter, escape});
  createUntilEscape(rig);
  EXPECT_FALSE(rig.folder.exists(todaysFile));
}

TEST(CreateOrder, SaveBoxHelpAndF1BackToTheManagementCode) {
  Rig box;
  writeDefinition(box, standardDefaults(), allFlags(1));
  box.console.press({"ABCDE12345", enter, "00010", enter});
  createUntilKeysRunOut(box);
  EXPECT_EQ(box.console.row(22), std::string(22, ' ') + "Press [Return] to save this record");
  EXPECT_EQ(box.console.row(23),
            "   After saving the record, the cursor is placed at the first non-skip field");
  EXPECT_EQ(box.console.row(24),
            "        Your entries will repeat (except STK-NO) unless you change them");
  EXPECT_TRUE(cursorAt(box, 17, 60));

  // Back from the save box leads to the management code even though its flag is 1: jumping over
  // applies on the way forward only.
  Rig back;
  writeDefinition(back, standardDefaults(), allFlags(1));
  back.console.press({"ABCDE12345", enter, "00010", enter, f1});
  createUntilKeysRunOut(back);
  EXPECT_EQ(back.console.row(23),
            "Enter F if you required folded topographic maps and hydrographic charts");
  EXPECT_TRUE(cursorAt(back, 17, 40));
}

TEST(CreateOrder, RequiredFieldsCannotBeLeftEmpty) {
  Rig rig;
  OrderRecord defaults = standardDefaults();
  defaults.requisitioner = "      ";
  defaults.docId.clear();
  defaults.routingId.clear();
  defaults.priority.clear();
  writeDefinition(rig, defaults);
  // Six blanks kept in the requisitioner, an empty keep in each of the
  // three required codes: a bell each, then the rule again.
  rig.console.press({enter, "W12ABC", enter, "A0D", enter, "RT1", enter});
  rig.console.press({"ABCDE12345", enter, enter, "00010", enter});
  pressTimes(rig.console, enter, 5);  // demand code to project code
  // The first RETURN is the fourth refusal, in the empty priority. After 15 the others answer the
  // delivery date, advice code, management code and save box.
  rig.console.press({enter, "15", enter, enter, enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.console.bells(), 4);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00010", "0001")));
}

// Resuming repeats the append by itself, without asking for the item again. The next item gets
// serial 0002, which shows that the failed attempt neither wrote a line nor used up a number.
TEST(CreateOrder, DiskFullWhileAppendingIsRetriedAndTheItemIsSavedOnce) {
  Rig rig;
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.files.failAt(FileOperation::openForAppending, errors::diskFull);
  rig.console.press({"ABCDE12345", enter, "00010", enter, enter});
  rig.console.press({"R"});  // resume on the error screen
  rig.console.press({"XYZ999", enter, enter, enter, escape});
  createUntilEscape(rig);
  EXPECT_EQ(rig.folder.read(todaysFile), lineOf(standardItem("ABCDE12345", "00010", "0001")) +
                                             lineOf(standardItem("XYZ999", "00010", "0002")));
  EXPECT_EQ(rig.console.row(3), "Disk is Full");  // the error screen stays where not written over
}

// 14 February 1990 is day 45, so the file is MAP0045.ORD. The item is given the date 0040, which
// goes into its record but must not change the name of the file.
TEST(CreateOrder, TheDayOfTheClockNamesTheFile) {
  Rig rig;
  rig.clock.time = DateTime{1990, 2, 14, 9, 0};
  writeDefinition(rig, standardDefaults(), allFlags(1));
  rig.console.press({"ABCDE12345", enter, "00010", "0040", enter, escape});
  createUntilEscape(rig);
  OrderRecord expected = recordFromText(standardItem("ABCDE12345", "00010", "0001"));
  expected.julianDate = "0040";
  EXPECT_EQ(rig.folder.read("MAP0045.ORD"), lineOf(recordText(expected)));
}

}  // namespace
}  // namespace quillon::testing
