#include "files/requisition_definition.h"

#include <gtest/gtest.h>

#include "core/attempt.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::FileOperation;
using testing::Rig;

// The working record of a typical customer, with the flags the defaults
// screen leaves.
struct Defaults {
  OrderRecord working;
  JumpOverFlags jumpOver{};
};

Defaults typicalDefaults() {
  Defaults d;
  d.working.requisitioner = "W12ABC";
  d.working.docId = "A0D";
  d.working.routingId = "RT1";
  d.working.serial = "0001";
  d.working.supplementaryAddress = "AB,CD";  // a comma inside a value
  d.working.fundCode = "NS";
  d.jumpOver = {1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  return d;
}

const std::string typicalBytes =
    "2\r\n"
    "\"W12ABC\",1\r\n"
    "\"A0D\",0\r\n"
    "\"RT1\",1\r\n"
    "\"\",0\r\n"
    "\"\",0\r\n"
    "\"0001\",1\r\n"
    "\"\",0\r\n"
    "\"AB,CD\",0\r\n"
    "\"\",0\r\n"
    "\"NS\",1\r\n"
    "\"\",0\r\n"
    "\"\",0\r\n"
    "\"\",0\r\n"
    "\"\",0\r\n"
    "\"\",0\r\n";

TEST(RequisitionDefinitionFile, WrittenByteForByte) {
  Rig rig;
  const Defaults d = typicalDefaults();
  writeRequisitionDefinition(rig.ctx, format::sf344, d.working, d.jumpOver);
  EXPECT_EQ(rig.folder.read(requisitionDefinitionFileName), typicalBytes);
  EXPECT_EQ(rig.folder.names(), "REQDEF.DAT");
}

TEST(RequisitionDefinitionFile, ReadBackWhole) {
  Rig rig;
  rig.folder.write(requisitionDefinitionFileName, typicalBytes);
  const auto definition = readRequisitionDefinition(rig.ctx);
  ASSERT_TRUE(definition.has_value());
  EXPECT_TRUE(rig.state.fileFound);
  EXPECT_EQ(definition->outputFormat, 2);
  EXPECT_EQ(definition->values[1], "A0D");
  EXPECT_EQ(definition->values[7], "AB,CD");
  EXPECT_EQ(definition->values[3], "");
  EXPECT_EQ(definition->jumpOver, typicalDefaults().jumpOver);

  OrderRecord working;
  working.stockNumber = "KEPT";
  applyDefaultValues(*definition, working);
  OrderRecord expected = typicalDefaults().working;
  expected.stockNumber = "KEPT";
  EXPECT_EQ(working, expected);
  EXPECT_EQ(requisitionDefinitionBytes(definition->outputFormat, working, definition->jumpOver),
            typicalBytes);
}

TEST(RequisitionDefinitionFile, MissingFileIsNoError) {
  Rig rig;
  EXPECT_EQ(readRequisitionDefinition(rig.ctx), std::nullopt);
  EXPECT_FALSE(rig.state.fileFound);
  EXPECT_EQ(rig.console.row(1), "");
}

struct ParseCase {
  const char* name;
  std::string bytes;
  int format;
  const char* value2;
  int flag2;
};

TEST(ParseRequisitionDefinition, ItemsAsTheyHaveAlwaysBeenRead) {
  std::string rest;
  for (int entry = 3; entry <= 15; ++entry) rest += "\"\",0\r\n";
  const ParseCase cases[] = {
      {"typical", "4\r\n\"W1\",1\r\n\"A0D\",0\r\n" + rest, 4, "A0D", 0},
      {"LF only", "1\n\"W1\",1\n\"A0D\",2\n" + rest, 1, "A0D", 2},
      {"items on one line", "3,\"W1\",1,\"A0D\",1," + rest, 3, "A0D", 1},
      {"blanks around items", " 3 \r\n \"W1\" , 1 \r\n\"A0D\"junk,0\r\n" + rest, 3, "A0D", 0},
      {"unquoted value", "1\r\nW1,1\r\n A0D ,0\r\n" + rest, 1, "A0D", 0},
      {"empty lines passed over", "1\r\n\r\n\"W1\",1\r\n\r\n\"A0D\",0\r\n" + rest, 1, "A0D", 0},
      {"value cut to its field", "1\r\n\"W1\",1\r\n\"A0DXYZ\",-1\r\n" + rest, 1, "A0D", -1},
      {"numbers of the most digits", "000000003\r\n\"W1\",1\r\n\"A0D\",-000000001\r\n" + rest, 3,
       "A0D", -1},
      {"missing closing quote", "1\r\n\"W1\",1\r\n\"A0D\r\n0\r\n" + rest, 1, "A0D", 0},
      {"no line end at the end", "1\r\n\"W1\",1\r\n\"A0D\",0\r\n" + rest + "\"extra\"", 1, "A0D",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RequisitionDefinition definition = parseRequisitionDefinition(c.bytes);
    EXPECT_EQ(definition.outputFormat, c.format);
    EXPECT_EQ(definition.values[1], c.value2);
    EXPECT_EQ(definition.jumpOver[1], c.flag2);
  }
}

TEST(ParseRequisitionDefinition, EarlyEndAndBadNumbersFail) {
  const std::string full = typicalBytes;
  const std::pair<std::string, int> cases[] = {
      {"", errors::inputPastEnd},
      {"2\r\n", errors::inputPastEnd},
      {full.substr(0, full.rfind("\"\",0")), errors::inputPastEnd},
      {full.substr(0, full.size() - 3), errors::inputPastEnd},
      {"X\r\n" + full.substr(3), errors::badFileData},
      {"2\r\n\"W12ABC\",Y\r\n" + full.substr(15), errors::badFileData},
      {"2\r\n\"W12ABC\",\r\n" + full.substr(15), errors::badFileData},
      {"99999999999\r\n" + full.substr(3), errors::badFileData},
      {"2.5\r\n" + full.substr(3), errors::badFileData},
  };
  for (const auto& [bytes, number] : cases) {
    try {
      parseRequisitionDefinition(bytes);
      ADD_FAILURE() << "no failure for " << bytes;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), number) << bytes;
    }
  }
}

TEST(RequisitionDefinitionFile, FileEndingEarlyShowsErrorSixtyTwoAndResumeReadsAgain) {
  Rig rig;
  rig.folder.write(requisitionDefinitionFileName, "2\r\n\"W12ABC\",1\r\n");
  rig.console.press({"R", "A"});
  EXPECT_THROW(readRequisitionDefinition(rig.ctx), ProgramAbort);
  EXPECT_EQ(rig.console.row(3), "Error Number 62 has occurred -- probably a Programming Error");
  // The probe, then the file opened again from its beginning by Resume.
  EXPECT_EQ(rig.files.calls(FileOperation::openForReading), 2);
}

TEST(RequisitionDefinitionFile, ReadFaultIsResumedFromTheBeginning) {
  Rig rig;
  rig.folder.write(requisitionDefinitionFileName, typicalBytes);
  rig.files.failAt(FileOperation::read, errors::diskNotReady);
  rig.console.press({"R"});
  const auto definition = readRequisitionDefinition(rig.ctx);
  EXPECT_EQ(rig.console.row(3), "Disk Not Ready");
  ASSERT_TRUE(definition.has_value());
  EXPECT_EQ(definition->values[7], "AB,CD");
  EXPECT_EQ(definition->jumpOver, typicalDefaults().jumpOver);
}

TEST(RequisitionDefinitionFile, BadFlagShowsErrorSeventyFive) {
  Rig rig;
  rig.folder.write(requisitionDefinitionFileName,
                   "2\r\n\"W12ABC\",Y\r\n" + typicalBytes.substr(15));
  rig.console.press({"A"});
  EXPECT_THROW(readRequisitionDefinition(rig.ctx), ProgramAbort);
  EXPECT_EQ(rig.console.row(3), "Error Number 75 has occurred -- probably a Programming Error");
}

}  // namespace
}  // namespace quillon
