// `quillon import` on a test's folder: CSV as spreadsheets write it, card
// images, every refusal told with its line, and nothing written unless all
// of it is taken.
#include <gtest/gtest.h>

#include <string>

#include "command_line/command_rig.h"
#include "support/faulty_file_system.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

// The record texts of the day's order file, a line each.
std::string recordsOf(const Rig& rig, const std::string& name = todaysFile) {
  std::string records;
  const std::string bytes = rig.folder.read(name);
  // A line of the order file is 76 bytes: a quote, 72 columns, a quote, CR and LF. The text
  // therefore starts one byte in, and a tail shorter than a whole line is ignored.
  for (std::size_t at = 0; at + 76 <= bytes.size(); at += 76)
    records += bytes.substr(at + 1, 72) + "\n";
  return records;
}

struct ImportRig : CommandRig {
  // The definition supplies the fields that a CSV has no column for, and the serial the numbering
  // starts from. The base class is complete before this body runs, so its rig can be used here.
  ImportRig() { writeDefinition(rig, standardDefaults()); }
};

TEST(Import, TakesASpreadsheetsCsvAsItIsWritten) {
  ImportRig command;
  // A byte-order mark, labels of the order screen in any case, a quoted
  // cell with a comma and one with blanks, LF and CR LF, an empty last line.
  const std::string csv =
      "\xEF\xBB\xBFstk no,QUANTITY,Proj Cd,unit of issue\r\n"
      "ABCDE12345,12,\"A,B\",PD\n"
      "\"AB CD 1234\",00005,\"X Y\",\r\n"
      "\r\n";
  ASSERT_EQ(command.run({"import", "-"}, csv), 0) << command.err.str();
  // Two items, not three: the empty last line is no row.
  EXPECT_EQ(command.out.str(), "2 items appended to MAP8142.ORD (serials 0001-0002)\n");
  EXPECT_EQ(command.err.str(), "");
  OrderRecord first = standardDefaults();
  first.stockNumber = "ABCDE12345";
  // The cell "12" is filled with zeros to the five digits the record holds.
  first.quantity = "00012";
  first.projectCode = "A,B";
  first.unitOfIssue = "PD";
  // The CSV has no date column, so the item gets the day of the rig's clock, day 142.
  first.julianDate = "8142";
  OrderRecord second = first;
  second.stockNumber = "ABXCD 1234";
  second.quantity = "00005";
  second.projectCode = "X Y";
  // An empty cell under a named column empties the field. It does not fall back on the default
  // "EA", as a column left out would.
  second.unitOfIssue = "";
  second.serial = "0002";
  EXPECT_EQ(recordsOf(command.rig), recordText(first) + "\n" + recordText(second) + "\n");
}

TEST(Import, TellsEveryRefusalWithItsLineAndWritesNothing) {
  ImportRig command;
  // The file already holds an item, so the test can show that a refused import leaves earlier
  // orders untouched.
  const std::string before = lineOf(standardItem("OLDER00001", "00001", "0007"));
  command.rig.folder.write(todaysFile, before);
  const std::string csv =
      "stockNumber,quantity,priority,projectCode\n"
      "ABCDE12345,1,15,\n"
      "ABC,00002,16,\"two\nlines\"\n"  // a quoted cell over two lines
      "ABCDE12346,x,07,\n"
      "ABCDE12347,00004,07,OK\n";
  EXPECT_EQ(command.run({"import", "-"}, csv), 1);
  EXPECT_EQ(command.out.str(), "");
  EXPECT_EQ(command.err.str(),
            "-:3: stockNumber \"ABC\": Required entry, must be at least 6 characters; Enter a "
            "valid ZEB stock number that you require (see appropriate ZEB catalog); Note: the "
            "sheet number must start at the 6th position\n"
            "-:3: priority \"16\": Required Entry, Fixed Length; Enter Priority Designator (see "
            "XREF0042) 01-15 (Non-DoD use 15); Priorities 01-05 should normally be avoided "
            "without specific authorization\n"
            "-:3: projectCode \"two\\x0alines\": Optional entry, variable length, alphanumeric "
            "field; User defined unclassified code which identified requisition to a specific; "
            "exercise or special requirement\n"
            "-:5: quantity \"x\": Required entry, numeric field; Enter the quantity you need of "
            "the item, padded with zeroes; Use numeric characters only, Range 00000-99999\n"
            "quillon: nothing appended to MAP8142.ORD: 2 of 4 rows refused\n");
  EXPECT_EQ(command.rig.folder.read(todaysFile), before);
}

TEST(Import, AQuoteInACellIsRefusedAsTheFieldEditorRefusesIt) {
  ImportRig command;
  EXPECT_EQ(
      command.run({"import", "-"}, "stockNumber,quantity,projectCode\nABCDE12345,1,\"X\"\"Y\"\n"),
      1);
  // The doubled quote is read as one, and the message shows it with a backslash. Finding the text
  // at position 0 checks how the message starts without repeating the whole help.
  EXPECT_EQ(command.err.str().rfind("-:2: projectCode \"X\\\"Y\": Optional entry", 0), 0u)
      << command.err.str();
}

TEST(Import, AHeadingThatNamesNoFieldIsRefusedWithItsColumns) {
  ImportRig command;
  EXPECT_EQ(command.run({"import", "-"}, "Sheet,quantity,Quantity\nABCDE12345,1,1\n"), 1);
  // The heading is checked to its end before the import gives up, so all three faults are told at
  // once. "Quantity" counts as a repeat because names match in any case. The data row is counted
  // as refused, since without a usable heading it cannot be read.
  EXPECT_EQ(command.err.str(),
            "-:1: column \"Sheet\": not a field of the order record\n"
            "-:1: column \"Quantity\": names a field a column before it names\n"
            "-:1: column \"stockNumber\": required, and not in the heading\n"
            "quillon: nothing appended to MAP8142.ORD: 1 of 1 row refused\n");
  // A refused import does not leave an empty order file behind.
  EXPECT_FALSE(command.rig.folder.exists(todaysFile));
}

TEST(Import, RowsOfAnotherWidthAndBytesThatAreNoCsvAreRefused) {
  ImportRig command;
  EXPECT_EQ(command.run({"import", "-"}, "stockNumber,quantity\nABCDE12345\nAB\"CDE,1\n"), 1);
  // A row of the wrong width is refused alone and reading goes on. A quote inside an unquoted cell
  // breaks the CSV itself, so its message speaks for everything from that line on.
  EXPECT_EQ(command.err.str(),
            "-:2: row \"1 cell\": the heading names 2 cells\n"
            "-:3: CSV \"\": the input is not CSV from here on: error parsing data while strict "
            "checking enabled\n"
            "quillon: nothing appended to MAP8142.ORD: 2 of 2 rows refused\n");
}

TEST(Import, FieldsLeftOutAreKeptAsTheOrderScreenKeepsThem) {
  CommandRig command;
  OrderRecord defaults = standardDefaults();
  defaults.docId = "";      // asked for and kept empty: refused
  defaults.routingId = "";  // jumped over: stays empty
  JumpOverFlags flags{};
  // This flag marks routingId as jumped over. That is why its empty default is accepted, while the
  // empty docId, which the clerk would be asked for, is refused.
  flags[2] = 1;
  writeDefinition(command.rig, defaults, flags);
  EXPECT_EQ(command.run({"import", "-"}, "stockNumber,quantity\nABCDE12345,1\n"), 1);
  EXPECT_EQ(command.err.str().rfind("-:2: docId \"\": Required entry", 0), 0u) << command.err.str();
  EXPECT_EQ(command.err.str().find("routingId"), std::string::npos) << command.err.str();
  // A docId column overrides the empty default, so the same row is now taken.
  EXPECT_EQ(command.run({"import", "-"}, "stockNumber,quantity,docId\nABCDE12345,1,A04\n"), 0)
      << command.err.str();
  // The field stays empty and is stored as three blanks, its full width in the record.
  EXPECT_EQ(field(recordsOf(command.rig), Field::routingId), "   ");
}

TEST(Import, ADryRunShowsTheCardsNumberedAfterTheFileAndWritesNothing) {
  ImportRig command;
  const std::string before = lineOf(standardItem("OLDER00001", "00001", "0041"));
  command.rig.folder.write(todaysFile, before);
  ASSERT_EQ(command.run({"import", "--dry-run", "-"}, "stockNumber,quantity\nABCDE12345,3\n"), 0);
  // The serial continues from the last item in the file, 0041 to 0042, so the cards are those a
  // real run would append. They take the place of the "appended" line.
  EXPECT_EQ(command.out.str(), standardItem("ABCDE12345", "00003", "0042") + "\r\n");
  EXPECT_EQ(command.rig.folder.read(todaysFile), before);
}

TEST(Import, IntoANamedFileThatDoesNotExistCreatesIt) {
  ImportRig command;
  // A name in small letters without ".ORD" is accepted and becomes MAP9001.ORD.
  ASSERT_EQ(
      command.run({"import", "--into", "map9001", "-"}, "stockNumber,quantity\nABCDE12345,3\n"), 0)
      << command.err.str();
  EXPECT_EQ(command.out.str(), "1 item appended to MAP9001.ORD (serial 0001)\n");
  // The item still carries the date 8142 of the rig's clock: the file name chosen with --into does
  // not change the record's date.
  EXPECT_EQ(command.rig.folder.read("MAP9001.ORD"),
            lineOf(standardItem("ABCDE12345", "00003", "0001")));
  EXPECT_FALSE(command.rig.folder.exists(todaysFile));
  // A name that cannot be an order file is a usage error, status 2, not a refusal of rows.
  EXPECT_EQ(command.run({"import", "--into", "XYZ9001", "-"}, "stockNumber,quantity\n"), 2);
  EXPECT_EQ(command.err.str(), "quillon: --into \"XYZ9001\" names no order file (MAPyddd.ORD)\n");
}

// Without "REQDEF.DAT" the working serial is empty, so the first item
// has none, as the order screen gives it; the line says so.
TEST(Import, WithoutAStartSerialTheFirstItemHasNoneAndIsToldSo) {
  CommandRig command;
  // With no definition there are no defaults, so the CSV itself must bring each required field.
  const std::string csv =
      "stockNumber,quantity,docId,routingId,requisitioner,priority\n"
      "ABCDE12345,1,A0D,RT1,W12ABC,15\nABCDE12346,2,A0D,RT1,W12ABC,15\n";
  ASSERT_EQ(command.run({"import", "--into", "MAP8142", "-"}, csv), 0) << command.err.str();
  EXPECT_EQ(command.out.str(), "2 items appended to MAP8142.ORD (serials none-0001)\n");
  const std::string file = command.rig.folder.read("MAP8142.ORD");
  ASSERT_EQ(file.size(), 2 * 76u);
  // The second record starts at byte 76, so its text starts at 77. The first item's serial is four
  // blanks, and counting on from an empty serial gives 0001.
  EXPECT_EQ(field(file.substr(1, 72), Field::serial), "    ");
  EXPECT_EQ(field(file.substr(77, 72), Field::serial), "0001");
}

TEST(Import, CardsWithAndWithoutQuotesKeepTheirSerials) {
  ImportRig command;
  const std::string card = standardItem("ABCDE12345", "00003", "0500");
  const std::string blankSerial = standardItem("ABCDE12346", "00004", "    ");
  // The first card is in quotes as in an order file, the second is bare. The empty line is
  // skipped, and the byte 1A ends the input, so the text after it is not refused as a bad card.
  ASSERT_EQ(command.run({"import", "--cards", "-"},
                        "\"" + card + "\"\r\n" + blankSerial + "\n\n" + "\x1A" + "\nnot read"),
            0)
      << command.err.str();
  // A serial on the card is kept. A blank one is filled by counting on from the card before it,
  // 0500 to 0501.
  EXPECT_EQ(command.out.str(), "2 items appended to MAP8142.ORD (serials 0500-0501)\n");
  EXPECT_EQ(recordsOf(command.rig),
            card + "\n" + standardItem("ABCDE12346", "00004", "0501") + "\n");
}

TEST(Import, CardsAreCheckedAsTypedWithTheirEmptyColumns) {
  ImportRig command;
  std::string card = standardItem("ABCDE12345", "00003", "0500");
  // Offset 53 counts from zero, so the three characters land in columns 54 to 56 of the message.
  card.replace(53, 3, "XYZ");
  // One character more makes 73 columns.
  const std::string longCard = standardItem("ABCDE12345", "00003", "0500") + "!";
  std::string badCode = standardItem("ABCDE12345", "00003", "0500");
  // The letter O stands where the valid "A0D" has the digit zero.
  badCode.replace(0, 3, "AOD");
  EXPECT_EQ(command.run({"import", "--cards", "-"}, card + "\n" + longCard + "\n" + badCode + "\n"),
            1);
  // Each card has a fault of its own and all three must be told, so a bad card does not stop the
  // checking of the next.
  const std::string said = command.err.str();
  EXPECT_NE(
      said.find("-:1: columns 54-56 \"XYZ\": columns that no field occupies are always blank\n"),
      std::string::npos)
      << said;
  EXPECT_NE(said.find("-:2: card \"" + longCard + "\": a card image has 72 columns\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("-:3: docId \"AOD\": Required entry"), std::string::npos) << said;
}

TEST(Import, AFullDiskEndsWithTheErrorNumberAndLeavesTheFileAsItWas) {
  ImportRig command;
  const std::string before = lineOf(standardItem("OLDER00001", "00001", "0041"));
  command.rig.folder.write(todaysFile, before);
  command.rig.files.failAt(FileOperation::write, errors::diskFull, 1, 100);
  std::string csv = "stockNumber,quantity\n";
  // Counting from 10000 keeps the stock numbers at ten characters, ABCDE10000 to ABCDE11999, so no
  // row is refused and the run gets as far as writing.
  for (int i = 0; i < 2000; ++i) csv += "ABCDE" + std::to_string(10000 + i) + ",1\n";
  // Status 3 is for errors of the system, apart from 1 for refused input and 2 for wrong usage.
  EXPECT_EQ(command.run({"import", "-"}, csv), 3);
  EXPECT_EQ(command.out.str(), "");
  EXPECT_EQ(command.err.str(), "quillon: error 61 Disk is Full: writing MAP8142.ORD\n");
  EXPECT_EQ(command.rig.folder.read(todaysFile), before);
  // The items were spooled, not held: one scratch file for the run.
  EXPECT_EQ(command.scratch.made, 1);
}

TEST(Import, ASourceThatCannotBeReadIsAUsageError) {
  ImportRig command;
  EXPECT_EQ(command.run({"import", (command.rig.folder.path() / "none.csv").string()}), 2);
  // Only the start is compared, because the path of the test's folder follows it.
  EXPECT_NE(command.err.str().find("quillon: cannot read "), std::string::npos);
  EXPECT_EQ(command.run({"import"}), 2);
  EXPECT_NE(command.err.str().find("quillon import: FILE is required"), std::string::npos)
      << command.err.str();
}

}  // namespace
}  // namespace quillon::testing
