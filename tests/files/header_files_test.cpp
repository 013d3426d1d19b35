#include "files/header_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/attempt.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

TEST(HeaderFile, WrittenByteForByteAndReadBack) {
  Rig rig;
  SalesAgentHeader header;
  header[SalesAgentHeader::from1] = "MAP SALES, INC.";
  header[SalesAgentHeader::purchaseOrderNo] = "07";
  header[SalesAgentHeader::shipTo1] = "1 MAIN ST";
  writeHeaderFile(rig.ctx, header);
  EXPECT_EQ(rig.folder.read("HEADSALE.DAT"),
            "\"MAP SALES, INC.\"\r\n\"\"\r\n\"\"\r\n\"07\"\r\n\"1 MAIN ST\"\r\n"
            "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  EXPECT_EQ(rig.folder.names(), "HEADSALE.DAT");

  SalesAgentHeader read;
  read[SalesAgentHeader::from2] = "REPLACED";
  EXPECT_TRUE(readHeaderFile(rig.ctx, read));
  EXPECT_TRUE(rig.state.fileFound);
  EXPECT_EQ(read.fields, header.fields);
}

TEST(HeaderFile, EachHeaderHasItsFileAndLineCount) {
  Rig rig;
  AutodinHeader autodin;
  autodin[AutodinHeader::offset] = "05";
  autodin[AutodinHeader::hoursFromGmt] = "-5";
  Sf344Header sf344;
  sf344[19] = "LAST REMARK";
  writeHeaderFile(rig.ctx, autodin);
  writeHeaderFile(rig.ctx, sf344);
  EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT HEADSF34.DAT");
  const std::string mils = rig.folder.read("HEADMILS.DAT");
  EXPECT_EQ(std::count(mils.begin(), mils.end(), '\n'), 20);
  EXPECT_NE(mils.find("\"05\"\r\n\"-5\"\r\n\"\"\r\n"), std::string::npos);
  const std::string sf = rig.folder.read("HEADSF34.DAT");
  EXPECT_EQ(std::count(sf.begin(), sf.end(), '\n'), 19);
  EXPECT_TRUE(sf.ends_with("\"LAST REMARK\"\r\n"));

  AutodinHeader read;
  EXPECT_TRUE(readHeaderFile(rig.ctx, read));
  EXPECT_EQ(read[AutodinHeader::offset], "05");
  EXPECT_EQ(read[AutodinHeader::hoursFromGmt], "-5");
}

TEST(HeaderFile, MissingFileLeavesTheFields) {
  Rig rig;
  Sf344Header header;
  header[1] = "KEPT";
  EXPECT_FALSE(readHeaderFile(rig.ctx, header));
  EXPECT_FALSE(rig.state.fileFound);
  EXPECT_EQ(header[1], "KEPT");
}

TEST(ParseHeaderFile, ItemsAndEarlyEnd) {
  std::array<std::string, 3> fields{"OLD1", "OLD2", "OLD3"};
  parseHeaderFile("\"A, B\"\r\n\"\"\n  \"C\" trailing\r\n\"not read\"", fields);
  EXPECT_EQ(fields, (std::array<std::string, 3>{"A, B", "", "C"}));
  try {
    parseHeaderFile("\"X\"\r\n\"Y\"\r\n", fields);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::inputPastEnd);
  }
  EXPECT_EQ(fields, (std::array<std::string, 3>{"A, B", "", "C"}));
}

TEST(HeaderFile, TooFewLinesShowErrorSixtyTwo) {
  Rig rig;
  rig.folder.write("HEADSALE.DAT", "\"ONLY LINE\"\r\n");
  rig.console.press({"A"});
  SalesAgentHeader header;
  EXPECT_THROW(readHeaderFile(rig.ctx, header), ProgramAbort);
  EXPECT_EQ(rig.console.row(3), "Error Number 62 has occurred -- probably a Programming Error");
  EXPECT_EQ(header[1], "");
}

}  // namespace
}  // namespace quillon
