// `quillon export`, `list` and `find`: the items as data for other
// programs, and an import of an export gives the same records back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "command_line/command_rig.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

// Two files, one of the year before (day 300 of 1987) and one of today.
void writeTwoFiles(Rig& rig) {
  // Stock number, project code and serial differ from the plain items so that the tests can tell
  // this record apart. The comma in "A,B" forces the CSV export to quote the cell, and "ABXCD
  // 1234" is the stored form that the find test reaches by typing a blank.
  OrderRecord odd = standardDefaults();
  odd.stockNumber = "ABXCD 1234";
  odd.quantity = "00007";
  odd.julianDate = "7300";
  odd.projectCode = "A,B";
  odd.serial = "0003";
  // MAP8142 is written before MAP7300, so a listing with the oldest file first cannot come from
  // the order of writing.
  rig.folder.write("MAP8142.ORD", lineOf(standardItem("ABCDE12345", "00002", "0001")) +
                                      lineOf(standardItem("ABCDE12346", "00003", "0002")));
  rig.folder.write("MAP7300.ORD", lineOf(recordText(odd)));
}

// With no file named, the export takes both files of the folder. The record number starts again at
// 1 in each file, and an empty field such as supplementaryAddress still has its cell, so each row
// keeps the width of the heading.
TEST(Export, CsvHasAHeadingRowAndOneRowAnItemOldestFileFirst) {
  CommandRig command;
  writeTwoFiles(command.rig);
  ASSERT_EQ(command.run({"export"}), 0) << command.err.str();
  EXPECT_EQ(command.out.str(),
            "file,record,docId,routingId,mediaStatus,stockNumber,unitOfIssue,quantity,"
            "requisitioner,julianDate,serial,demandCode,supplementaryAddress,signalCode,fundCode,"
            "projectCode,priority,requiredDeliveryDate,adviceCode,managementCode\r\n"
            "MAP7300.ORD,1,A0D,RT1,0,ABXCD 1234,EA,00007,W12ABC,7300,0003,R,,A,NS,\"A,B\",15,,2B,"
            "F\r\n"
            "MAP8142.ORD,1,A0D,RT1,0,ABCDE12345,EA,00002,W12ABC,8142,0001,R,,A,NS,,15,,2B,F\r\n"
            "MAP8142.ORD,2,A0D,RT1,0,ABCDE12346,EA,00003,W12ABC,8142,0002,R,,A,NS,,15,,2B,F\r\n");
}

TEST(Export, JsonIsOneDocumentOfEveryFieldByName) {
  CommandRig command;
  writeTwoFiles(command.rig);
  // The name may be given without ".ORD"; the export reports it in full.
  ASSERT_EQ(command.run({"export", "--format", "json", "MAP7300"}), 0) << command.err.str();
  const auto items = nlohmann::json::parse(command.out.str());
  ASSERT_TRUE(items.is_array());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]["file"], "MAP7300.ORD");
  EXPECT_EQ(items[0]["record"], 1);
  EXPECT_EQ(items[0]["stockNumber"], "ABXCD 1234");
  EXPECT_EQ(items[0]["projectCode"], "A,B");
  EXPECT_EQ(items[0]["supplementaryAddress"], "");
  // Twenty members are the file name, the record number and the 18 fields; empty fields are
  // present as "" and not left out.
  EXPECT_EQ(items[0].size(), 20u);
  // One missing file ends the whole export with status 1. Nothing of MAP7300 may reach standard
  // output, or a program reading it would take half an answer for a whole one.
  EXPECT_EQ(command.run({"export", "--format", "json", "MAP7300.ORD", "MAP9999"}), 1);
  EXPECT_EQ(command.out.str(), "");
  EXPECT_EQ(command.err.str(), "quillon: MAP9999.ORD: File Not in Current Directory\n");
}

TEST(Export, CardsAreTheRecordTextsWithCrLf) {
  CommandRig command;
  writeTwoFiles(command.rig);
  ASSERT_EQ(command.run({"export", "--format", "cards", "MAP8142.ORD"}), 0);
  // A card is the bare 72-column text. The quotes that surround it in the order file are not
  // exported.
  EXPECT_EQ(command.out.str(), standardItem("ABCDE12345", "00002", "0001") + "\r\n" +
                                   standardItem("ABCDE12346", "00003", "0002") + "\r\n");
  // An unknown format is a usage error, status 2, unlike the status 1 of a missing file.
  EXPECT_EQ(command.run({"export", "--format", "xml"}), 2);
}

TEST(Export, AnImportOfAnExportGivesTheSameRecordsBack) {
  for (const char* format : {"csv", "cards"}) {
    SCOPED_TRACE(format);
    CommandRig from;
    writeTwoFiles(from.rig);
    // The files are named in the order in which the last check joins them, since the import
    // appends the items in the order it reads them.
    ASSERT_EQ(from.run({"export", "--format", format, "MAP7300", "MAP8142"}), 0);
    CommandRig to;
    writeDefinition(to.rig, standardDefaults());
    std::vector<std::string> arguments{"import", "--into", "MAP8142"};
    // Import reads CSV unless told otherwise, so only the card images need the flag.
    if (std::string(format) == "cards") arguments.push_back("--cards");
    arguments.push_back("-");
    ASSERT_EQ(to.run(arguments, from.out.str()), 0) << to.err.str();
    // Equal bytes mean that the date 7300 and the serials 0003, 0001 and 0002 survive, though all
    // three items go into MAP8142. For CSV it also shows that the import accepts the export's
    // "file" and "record" columns, which are no fields of the record.
    EXPECT_EQ(to.rig.folder.read("MAP8142.ORD"),
              from.rig.folder.read("MAP7300.ORD") + from.rig.folder.read("MAP8142.ORD"));
  }
}

// A clerk may type the requisitioner and the supplementary address to
// their whole width with a blank at the end; the export keeps it, so the
// import takes the item back.
TEST(Export, AFieldTypedToItsWidthWithABlankAtTheEndComesBack) {
  OrderRecord item = standardDefaults();
  item.stockNumber = "ABCDE12345";
  item.quantity = "00001";
  item.julianDate = "8142";
  item.serial = "0001";
  // Six characters fill the field, the last being a blank. Trimmed by the export, the address
  // would come back as five characters, a length the import refuses.
  item.requisitioner = "W12AB ";
  item.supplementaryAddress = "Y1234 ";
  for (const char* format : {"csv", "json"}) {
    SCOPED_TRACE(format);
    CommandRig from;
    from.rig.folder.write("MAP8142.ORD", lineOf(recordText(item)));
    ASSERT_EQ(from.run({"export", "--format", format}), 0);
    if (std::string(format) == "json") {
      const auto items = nlohmann::json::parse(from.out.str());
      EXPECT_EQ(items[0]["requisitioner"], "W12AB ");
      EXPECT_EQ(items[0]["supplementaryAddress"], "Y1234 ");
      // The JSON is checked by its parsed values alone; only the CSV goes on to the import.
      continue;
    }
    CommandRig to;
    writeDefinition(to.rig, standardDefaults());
    ASSERT_EQ(to.run({"import", "--into", "MAP8142", "-"}, from.out.str()), 0) << to.err.str();
    EXPECT_EQ(to.rig.folder.read("MAP8142.ORD"), from.rig.folder.read("MAP8142.ORD"));
  }
}

TEST(List, EachFileWithItsItemsAndTotalQuantity) {
  CommandRig command;
  writeTwoFiles(command.rig);
  ASSERT_EQ(command.run({"list"}), 0);
  // The columns are file, items and total quantity: 00002 and 00003 add up to 5 for MAP8142,
  // printed without leading zeros.
  EXPECT_EQ(command.out.str(), "MAP7300.ORD 1 7\nMAP8142.ORD 2 5\n");
  ASSERT_EQ(command.run({"list", "--json"}), 0);
  // Comparing parsed documents ignores spacing and member order, but the order of the files and
  // the number type of the counts still matter.
  EXPECT_EQ(nlohmann::json::parse(command.out.str()),
            nlohmann::json::parse(R"([{"file":"MAP7300.ORD","items":1,"totalQuantity":7},
                                      {"file":"MAP8142.ORD","items":2,"totalQuantity":5}])"));
}

TEST(List, FilesOfTheDecadeBeforeComeFirst) {
  CommandRig command;
  // A file name holds only the last digit of its year. Seen from January 1991, digits 8 and 9 are
  // 1988 and 1989, while 0 and 1 are 1990 and 1991, so MAP9360 comes before MAP0100 although its
  // name sorts after it.
  command.rig.clock.time = DateTime{1991, 1, 5, 10, 0};
  for (const char* name : {"MAP1003.ORD", "MAP9360.ORD", "MAP0100.ORD", "MAP8001.ORD"}) {
    // Empty files are listed too, with no items and a total of 0.
    command.rig.folder.write(name, "");
  }
  ASSERT_EQ(command.run({"list"}), 0);
  EXPECT_EQ(command.out.str(),
            "MAP8001.ORD 0 0\nMAP9360.ORD 0 0\nMAP0100.ORD 0 0\nMAP1003.ORD 0 0\n");
}

TEST(Find, TheStockNumberAsTypedOnTheOrderScreen) {
  CommandRig command;
  writeTwoFiles(command.rig);
  // A blank in the first five places is the "X" stored there.
  ASSERT_EQ(command.run({"find", "ab cd 1234"}), 0);
  // The answer is the file and the record number. "ab cd 1234" becomes "ABXCD 1234": capitals, an
  // X for the blank in third place, and the blank in sixth place kept.
  EXPECT_EQ(command.out.str(), "MAP7300.ORD 1\n");
  ASSERT_EQ(command.run({"find", "ABXCD 1234"}), 0);
  EXPECT_EQ(command.out.str(), "MAP7300.ORD 1\n");
  ASSERT_EQ(command.run({"find", "ABCDE12346", "--json"}), 0);
  const auto found = nlohmann::json::parse(command.out.str());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["file"], "MAP8142.ORD");
  EXPECT_EQ(found[0]["record"], 2);
  // Finding nothing is a success with empty output, whereas a stock number that breaks the field's
  // rule, as below, ends with status 1.
  ASSERT_EQ(command.run({"find", "ABCDE1234"}), 0);  // no prefix matches
  EXPECT_EQ(command.out.str(), "");
  EXPECT_EQ(command.run({"find", "AB-1"}), 1);
  EXPECT_EQ(command.err.str().rfind("quillon: stockNumber \"AB-1\": Required entry, must be", 0),
            0u);
}

}  // namespace
}  // namespace quillon::testing
