#include "setup/header_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/return_to_main_menu.h"
#include "files/header_files.h"
#include "setup/setup_files.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::blanks;
using testing::headerFileBytes;
using testing::pressEnter;
using testing::Rig;
using testing::rowWith;

const Key enter = Key::enter;

// A complete AUTODIN header as the first run below enters it.
const std::vector<std::string> autodinFields{
    "YES",
    "OO",
    "PP",
    "TC",
    "",
    "N",
    "Y",
    "RUEBZEB HQ ZEBCOR WASHINGTON DC",
    "FOR SUPPLY OFFICE",
    "",
    "SGT A BAKER",
    "AUTOVON 555-0100",
    "",
    "SHIP BY AIR",
    "",
    "",
    "MAJ C DAY 555-0101",
    "5",
    "-05",
    "POC:A 555",
};

const std::map<char, std::vector<std::string>> autodinHelp{
    {'A',
     {"Optional Entry, Variable Length",
      "Enter YES when mandatory each addressee knows who the recipients are, otherwise",
      "enter NO or leave blank"}},
    {'B',
     {"Required Entry, Fixed Length", "Enter Message Priority",
      "RR - Routine  PP - Priority  OO - Immediate  ZZ - Flash"}},
    {'C',
     {"Optional Entry, Fixed Length",
      "Enter Information Priority, Must not be higher than Message Priority",
      "RR - Routine  PP - Priority  OO - Immediate  ZZ - Flash or leave blank"}},
    {'D',
     {"Required Entry, Variable Length",
      "Language Media Form: usually will be TC (tape to cards) but AC and CC may",
      "also be acceptable depending on your servicing communication center"}},
    {'E',
     {"Optional Entry, Variable Length",
      "Message Identifier: Used to identify message to originator (free text)", ""}},
    {'F',
     {"Required Entry, Fixed Length, Enter Y or N only!",
      "Some printers cannot print the top lines on single sheet paper",
      "Enter Y to skip the Classification Line when printing, otherwise N"}},
    {'G',
     {"Required Entry, Fixed Length, Enter Y or N only!",
      "If ALL output must be in MILSTRIP format (2 lines each item) enter Y,",
      "otherwise enter N for 80 column (AUTODIN) format"}},
    {'H',
     {"Required Entry, Variable Length", "Enter Your Message Address as used within AUTODIN", ""}},
    {'I',
     {"Optional Entry, Variable Length",
      "These entries will appear in the Distribution Block on Page 1 of the message", ""}},
    {'J',
     {"Required Entry, Variable Length", "Enter the name of the person who created the order", ""}},
    {'K',
     {"Optional Entry, Variable Length",
      "Any Special Instructions entered here will appear on Page 1 of the message", ""}},
    {'L',
     {"Required Entry, Variable Length", "Enter Name and Phone of person authorizing message", ""}},
    {'M',
     {"Required Entry, Numeric Field, Pad with Zeroes, Range 0 - 24 only!",
      "Offset - Number of Hours to add to Current Date and Time for Date/Time Block",
      "This allows the Time/Date block to reflect when the message is transmitted"}},
    {'N',
     {"Required Entry, Variable Length, Pad With Zeroes, Range -12 - 12 only!",
      "Enter the number of hours your local time zone is from GMT",
      "For example: EST would be -05"}},
    {'O',
     {"Required Entry, Variable Length",
      "Enter name and phone (AUTOVON preferred) of Point of Contact", ""}},
};

void expectHelp(const MemoryConsole& console, const std::vector<std::string>& lines) {
  EXPECT_EQ(console.row(22), lines[0]);
  EXPECT_EQ(console.row(23), lines[1]);
  EXPECT_EQ(console.row(24), lines[2]);
}

TEST(AutodinHeaderScreen, LayoutBeforeTheFirstField) {
  Rig rig;
  rig.console.press({Key::escape});
  EXPECT_THROW(editAutodinHeader(rig.ctx), ReturnToMainMenu);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(1), blanks(20) + "HEADERS AND FOOTERS SCREEN (AUTODIN)");
  EXPECT_EQ(c.row(3),
            rowWith({{1, "BOOK [   ]"}, {20, "ACT [  ]"}, {40, "INFO [  ]"}, {60, "LMF [  ]"}}));
  EXPECT_EQ(c.row(4), rowWith({{1, "ORIG/MSG IDENT [" + blanks(12) + "]"},
                               {40, "SKIP TOP LINE [ ]   MILSTRIP [ ]"}}));
  EXPECT_EQ(c.row(6), "FROM [" + blanks(55) + "]");
  EXPECT_EQ(c.row(8), "DISTR [" + blanks(65) + "]");
  EXPECT_EQ(c.row(9), blanks(6) + "[" + blanks(65) + "]");
  EXPECT_EQ(c.row(11), "DRAFTER [" + blanks(33) + "]");
  EXPECT_EQ(c.row(12), blanks(8) + "[" + blanks(33) + "]");
  EXPECT_EQ(c.row(13), blanks(8) + "[" + blanks(33) + "]");
  EXPECT_EQ(c.row(15), "SPECIAL INSTRUCTIONS [" + blanks(33) + "]");
  EXPECT_EQ(c.row(16), blanks(21) + "[" + blanks(33) + "]");
  EXPECT_EQ(c.row(17), blanks(21) + "[" + blanks(33) + "]");
  EXPECT_EQ(c.row(19), "RELEASER [" + blanks(31) + "]   OFFSET [   ]     HRS FROM GMT [   ]");
  EXPECT_EQ(c.row(19).size(), 80u);
  EXPECT_EQ(c.row(20), "POC AND PHONE [POC:" + blanks(46) + "]");
  EXPECT_EQ(c.row(21), std::string(80, '='));
  for (const int empty : {2, 5, 7, 10, 14, 18, 25}) EXPECT_EQ(c.row(empty), "") << empty;
  expectHelp(c, autodinHelp.at('A'));
  EXPECT_FALSE(rig.folder.exists("HEADMILS.DAT"));
  EXPECT_EQ(rig.folder.names(), "");
}

// Field k is reached after k - 1 kept fields: the cursor stands at its first
// column and its help group is shown.
struct FieldStop {
  int field;
  int row;
  int column;
  char group;
};

TEST(AutodinHeaderScreen, EachFieldStandsAtItsPlaceWithItsHelpGroup) {
  const std::vector<FieldStop> stops{
      {1, 3, 7, 'A'},    {2, 3, 25, 'B'},   {3, 3, 46, 'C'},   {4, 3, 65, 'D'},   {5, 4, 17, 'E'},
      {6, 4, 55, 'F'},   {7, 4, 70, 'G'},   {8, 6, 7, 'H'},    {9, 8, 8, 'I'},    {10, 9, 8, 'I'},
      {11, 11, 10, 'J'}, {12, 12, 10, 'J'}, {13, 13, 10, 'J'}, {14, 15, 23, 'K'}, {15, 16, 23, 'K'},
      {16, 17, 23, 'K'}, {17, 19, 11, 'L'}, {18, 19, 54, 'M'}, {19, 19, 77, 'N'}, {20, 20, 16, 'O'},
  };
  for (const auto& stop : stops) {
    SCOPED_TRACE("field " + std::to_string(stop.field));
    Rig rig;
    const std::string file = headerFileBytes(autodinFields);
    rig.folder.write("HEADMILS.DAT", file);
    pressEnter(rig.console, stop.field - 1);
    rig.console.press(Key::escape);
    EXPECT_THROW(editAutodinHeader(rig.ctx), ReturnToMainMenu);
    EXPECT_EQ(rig.console.screen().cursorRow(), stop.row);
    EXPECT_EQ(rig.console.screen().cursorColumn(), stop.column);
    expectHelp(rig.console, autodinHelp.at(stop.group));
    EXPECT_EQ(rig.console.bells(), 0);
    EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), file);
  }
}

TEST(AutodinHeaderScreen, FirstRunWithNoFileTakesEveryFieldWithItsMinimumAndChecks) {
  Rig rig;
  rig.console.press({"yes",                                            // book
                     enter, "oo",                                      // act: minimum 2
                     "ZZ", "PP",                                       // info above OO refused
                     "TC",                                             // lmf
                     enter,                                            // orig/msg ident empty
                     "X", "n",                                         // skip top line
                     "Y",                                              // milstrip
                     enter, "RUEBZEB HQ ZEBCOR WASHINGTON DC", enter,  // from: minimum 1
                     "FOR SUPPLY OFFICE", enter, enter,                // distr
                     enter, "SGT A BAKER", enter,                      // drafter 1: minimum 1
                     "AUTOVON 555-0100", enter, enter,                 // drafter 2, 3
                     "SHIP BY AIR", enter, enter, enter,               // special instructions
                     "MAJ C DAY 555-0101", enter,                      // releaser
                     "25", enter, "5", enter,                          // offset
                     "-13", "-05",                                     // hours from GMT
                     // The hint copied with the copy-character key, then too short.
                     Key::right, Key::right, Key::right, Key::right, "A", enter, " 555", enter});
  editAutodinHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 8);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), headerFileBytes(autodinFields));
  EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT");
  EXPECT_EQ(std::vector<std::string>(rig.state.autodinHeader.fields.begin(),
                                     rig.state.autodinHeader.fields.end()),
            autodinFields);
  EXPECT_EQ(rig.console.row(19), "RELEASER [MAJ C DAY 555-0101" + blanks(13) +
                                     "]   OFFSET [5  ]     HRS FROM GMT [-05]");
  EXPECT_EQ(rig.console.row(20), "POC AND PHONE [POC:A 555" + blanks(41) + "]");
}

TEST(AutodinHeaderScreen, SecondRunShowsTheFileAndReturnKeepsEveryField) {
  Rig rig;
  const std::string file = headerFileBytes(autodinFields);
  rig.folder.write("HEADMILS.DAT", file);
  pressEnter(rig.console, 20);
  editAutodinHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), file);
  EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT");
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(3),
            rowWith({{1, "BOOK [YES]"}, {20, "ACT [OO]"}, {40, "INFO [PP]"}, {60, "LMF [TC]"}}));
  EXPECT_EQ(c.row(4), rowWith({{1, "ORIG/MSG IDENT [" + blanks(12) + "]"},
                               {40, "SKIP TOP LINE [N]   MILSTRIP [Y]"}}));
  EXPECT_EQ(c.row(6), "FROM [RUEBZEB HQ ZEBCOR WASHINGTON DC" + blanks(24) + "]");
  EXPECT_EQ(c.row(12), blanks(8) + "[AUTOVON 555-0100" + blanks(17) + "]");
  EXPECT_EQ(c.row(20), "POC AND PHONE [POC:A 555" + blanks(41) + "]");
}

TEST(AutodinHeaderScreen, StoredPointOfContactIsWrittenOverTheHint) {
  Rig rig;
  std::vector<std::string> fields = autodinFields;
  fields[19] = "LT K LEE 555-0199";
  rig.folder.write("HEADMILS.DAT", headerFileBytes(fields));
  pressEnter(rig.console, 19);
  rig.console.press(Key::escape);
  EXPECT_THROW(editAutodinHeader(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(20), "POC AND PHONE [LT K LEE 555-0199" + blanks(33) + "]");
}

// One field of a kept header is typed: first an entry its check (or its
// minimum length) refuses, then one that passes.
struct CheckedEntry {
  const char* name;
  int field;
  std::vector<MemoryConsole::Keystroke> keys;
  std::string stored;
};

TEST(AutodinHeaderScreen, ChecksAreTheFieldsOwn) {
  const std::vector<CheckedEntry> entries{
      {"book", 1, {"YE", enter, "NO", enter}, "NO"},
      {"bookOfThreeBlanks", 1, {"N", enter, "   "}, "   "},
      {"act", 2, {"XX", "RR"}, "RR"},
      {"actAfterF1WithNothingTyped", 2, {Key::f1, "ZZ"}, "ZZ"},
      {"infoAboveAct", 3, {"ZZ", "  "}, "  "},
      {"skipTopLine", 6, {"Q", "Y"}, "Y"},
      {"skipTopLineAfterF1WithNothingTyped", 6, {Key::f1, "N"}, "N"},
      {"milstrip", 7, {"1", "N"}, "N"},
      {"milstripAfterF1WithNothingTyped", 7, {Key::f1, "Y"}, "Y"},
      {"offset", 18, {"1A", enter, "024"}, "024"},
      {"offsetNegative", 18, {"-1", enter, "0", enter}, "0"},
      {"hoursFromGmtPlus", 19, {"+5", enter, "-", enter}, "-"},
      {"hoursFromGmtDoubleMinus", 19, {"--5", "12", enter}, "12"},
      {"pointOfContactShort", 20, {"ABCDE", enter, "F", enter}, "ABCDEF"},
  };
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.name);
    Rig rig;
    rig.folder.write("HEADMILS.DAT", headerFileBytes(autodinFields));
    pressEnter(rig.console, entry.field - 1);
    for (const auto& key : entry.keys) rig.console.press({key});
    pressEnter(rig.console, 20 - entry.field);
    editAutodinHeader(rig.ctx);
    EXPECT_EQ(rig.console.bells(), 1);
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    std::vector<std::string> expected = autodinFields;
    expected[static_cast<std::size_t>(entry.field - 1)] = entry.stored;
    EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), headerFileBytes(expected));
  }
}

TEST(AutodinHeaderScreen, KeptInfoIsNotCheckedAgainstAChangedAct) {
  Rig rig;
  std::vector<std::string> fields = autodinFields;
  fields[1] = "ZZ";
  fields[2] = "ZZ";
  rig.folder.write("HEADMILS.DAT", headerFileBytes(fields));
  rig.console.press({enter, "RR"});
  pressEnter(rig.console, 18);
  editAutodinHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  fields[1] = "RR";
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), headerFileBytes(fields));
}

TEST(AutodinHeaderScreen, InfoIsCheckedAgainstTheActJustEntered) {
  Rig rig;
  rig.folder.write("HEADMILS.DAT", headerFileBytes(autodinFields));  // act OO
  rig.console.press({enter, "ZZ", "ZZ"});
  pressEnter(rig.console, 17);
  editAutodinHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.state.autodinHeader[AutodinHeader::act], "ZZ");
  EXPECT_EQ(rig.state.autodinHeader[AutodinHeader::info], "ZZ");
}

TEST(AutodinHeaderScreen, F1TakesWhatWasTypedWithoutTheMinimumLength) {
  Rig rig;
  rig.folder.write("HEADMILS.DAT", headerFileBytes(autodinFields));
  pressEnter(rig.console, 3);
  rig.console.press({Key::f1});  // lmf, nothing typed
  pressEnter(rig.console, 13);
  // Both offsets with nothing typed: no character breaks their checks, and
  // an empty offset counts as 0 when the message is printed.
  rig.console.press({Key::f1, Key::f1});
  rig.console.press({"AB", Key::f1});  // pocAndPhone below its minimum of 6
  editAutodinHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  std::vector<std::string> expected = autodinFields;
  expected[3] = "";
  expected[17] = "";
  expected[18] = "";
  expected[19] = "AB";
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), headerFileBytes(expected));
  // The screen shows what was stored, not the old values F1 left standing.
  EXPECT_EQ(rig.console.row(3),
            rowWith({{1, "BOOK [YES]"}, {20, "ACT [OO]"}, {40, "INFO [PP]"}, {60, "LMF [  ]"}}));
  EXPECT_EQ(rig.console.textAt(19, 46, 35), "OFFSET [   ]     HRS FROM GMT [   ]");
  EXPECT_EQ(rig.console.row(20), "POC AND PHONE [AB" + blanks(48) + "]");
}

TEST(AutodinHeaderScreen, AKeepShowsTheKeptValueOverARefusedEntry) {
  Rig rig;
  rig.folder.write("HEADMILS.DAT", headerFileBytes(autodinFields));
  pressEnter(rig.console, 1);
  rig.console.press({"XX", enter});  // act: refused, then kept
  pressEnter(rig.console, 18);
  editAutodinHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), headerFileBytes(autodinFields));
  EXPECT_EQ(rig.console.textAt(3, 20, 8), "ACT [OO]");
}

TEST(AutodinHeaderScreen, EscapeOnTheLastFieldLeavesTheFileAsItWas) {
  Rig rig;
  const std::string file = headerFileBytes(autodinFields);
  rig.folder.write("HEADMILS.DAT", file);
  rig.console.press({"NO "});
  pressEnter(rig.console, 18);
  rig.console.press({"LT K LEE 555-0199", Key::escape});
  EXPECT_THROW(editAutodinHeader(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), file);
  EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT");
}

TEST(Sf344HeaderScreen, LayoutFieldsAndFirstRun) {
  Rig rig;
  rig.console.press({"CAPT R MOORE", enter, "SUPPLY OFFICER", enter, enter, "RUSH", enter});
  pressEnter(rig.console, 14);
  rig.console.press({"LAST REMARK", enter});
  editSf344Header(rig.ctx);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(1), blanks(23) + "HEADERS AND FOOTERS SCREEN (SF344)");
  EXPECT_EQ(c.row(3), rowWith({{1, "SIGNATURE"}, {40, "REMARKS"}}));
  EXPECT_EQ(c.row(5),
            rowWith({{1, "[CAPT R MOORE" + blanks(18) + "]"}, {40, "[RUSH" + blanks(26) + "]"}}));
  EXPECT_EQ(c.row(7), rowWith({{1, "[" + blanks(30) + "]"}, {40, "[" + blanks(30) + "]"}}));
  EXPECT_EQ(c.row(8), rowWith({{40, "[" + blanks(30) + "]"}}));
  EXPECT_EQ(c.row(20), rowWith({{40, "[LAST REMARK" + blanks(19) + "]"}}));
  EXPECT_EQ(c.row(21), std::string(80, '='));
  EXPECT_EQ(c.row(22), "Optional Entry, Variable Length");
  EXPECT_EQ(c.row(23), "Enter Information to Appear in Remarks Block on Page 1");
  EXPECT_EQ(c.bells(), 0);
  std::vector<std::string> expected(19);
  expected[0] = "CAPT R MOORE";
  expected[1] = "SUPPLY OFFICER";
  expected[3] = "RUSH";
  expected[18] = "LAST REMARK";
  EXPECT_EQ(rig.folder.read("HEADSF34.DAT"), headerFileBytes(expected));
}

TEST(Sf344HeaderScreen, SignatureHelpWhileTheSignatureIsEntered) {
  Rig rig;
  rig.console.press({enter, enter, Key::escape});
  EXPECT_THROW(editSf344Header(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.screen().cursorRow(), 7);
  EXPECT_EQ(rig.console.screen().cursorColumn(), 2);
  EXPECT_EQ(rig.console.row(22), "Optional Entry, Variable Length");
  EXPECT_EQ(rig.console.row(23), "Enter Information to Appear on Signature Block");
  EXPECT_FALSE(rig.folder.exists("HEADSF34.DAT"));
}

const std::vector<std::string> salesAgentFields{
    "ZEB MAP SALES", "", "", "01", "1 HARBOR ROAD", "PORT TOWN", "", "", "", "", "",
};

TEST(SalesAgentHeaderScreen, LayoutAndFirstRunWithAnEmptyDateRequired) {
  Rig rig;
  rig.console.press({"ZEB MAP SALES", enter, enter,  // from
                     enter,                          // date required: nothing typed
                     "0", enter, "1",                // purchase order number: minimum 2
                     "1 HARBOR ROAD", enter, enter, "PORT TOWN", enter, enter, enter, enter, enter,
                     Key::escape});
  EXPECT_THROW(editSalesAgentHeader(rig.ctx), ReturnToMainMenu);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(1), blanks(20) + "HEADERS AND FOOTERS SCREEN (SALES AGENT)");
  EXPECT_EQ(c.row(3), rowWith({{1, "FROM"}, {40, "DATE REQUIRED"}, {60, "PURCHASE ORDER NO"}}));
  EXPECT_EQ(c.row(4),
            rowWith({{1, "[ZEB MAP SALES" + blanks(22) + "]  [        ]"}, {67, "[01]"}}));
  EXPECT_EQ(c.row(5), "[" + blanks(35) + "]");
  EXPECT_EQ(c.row(8), blanks(35) + "SHIP TO:");
  EXPECT_EQ(c.row(9), blanks(35) + "[1 HARBOR ROAD" + blanks(27) + "]");
  EXPECT_EQ(c.row(12), blanks(35) + "[" + blanks(40) + "]");
  EXPECT_EQ(c.row(14), "SPECIAL INSTRUCTIONS:");
  EXPECT_EQ(c.row(17), "[" + blanks(39) + "]");
  EXPECT_EQ(c.row(21), std::string(80, '='));
  EXPECT_EQ(c.row(22), "Optional Entry, Variable Length");
  EXPECT_EQ(c.row(23), "Enter Any Special Instructions Needed (ex: Express Shipping)");
  EXPECT_EQ(c.screen().cursorRow(), 17);
  EXPECT_EQ(c.screen().cursorColumn(), 2);
  EXPECT_EQ(c.bells(), 2);  // purchase order number and ship to line 2
  EXPECT_FALSE(rig.folder.exists("HEADSALE.DAT"));
}

TEST(SalesAgentHeaderScreen, DateRequiredOfNoneTwoAndThreeCharacters) {
  struct DateCase {
    const char* name;
    std::vector<MemoryConsole::Keystroke> keys;
    std::string stored;
    int bells;
  };
  const std::vector<DateCase> cases{
      {"nothingTyped", {enter}, "", 0},
      {"twoThenThree", {"AB", enter, "C", enter}, "ABC", 1},
      {"three", {"1/5", enter}, "1/5", 0},
      {"twoTakenWithF1", {"AB", Key::f1, enter}, "", 1},
      {"eightEndsTheField", {"06/30/88"}, "06/30/88", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.console.press({"ZEB MAP SALES", enter, enter});
    for (const auto& key : c.keys) rig.console.press({key});
    rig.console.press({"01", "1 HARBOR ROAD", enter, "PORT TOWN", enter});
    pressEnter(rig.console, 5);
    editSalesAgentHeader(rig.ctx);
    EXPECT_EQ(rig.console.bells(), c.bells);
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    std::vector<std::string> expected = salesAgentFields;
    expected[2] = c.stored;
    EXPECT_EQ(rig.folder.read("HEADSALE.DAT"), headerFileBytes(expected));
    EXPECT_EQ(rig.console.textAt(4, 41, 8),
              c.stored + blanks(8 - static_cast<int>(c.stored.size())));
  }
}

TEST(SalesAgentHeaderScreen, SecondRunKeepsEveryFieldAndTheDate) {
  Rig rig;
  std::vector<std::string> fields = salesAgentFields;
  fields[2] = "JUNE 30";
  fields[10] = "CALL FIRST, THEN SHIP";
  const std::string file = headerFileBytes(fields);
  rig.folder.write("HEADSALE.DAT", file);
  pressEnter(rig.console, 11);
  editSalesAgentHeader(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.folder.read("HEADSALE.DAT"), file);
  EXPECT_EQ(rig.console.row(4),
            rowWith({{1, "[ZEB MAP SALES" + blanks(22) + "]  [JUNE 30 ]"}, {67, "[01]"}}));
  EXPECT_EQ(rig.console.row(17), "[CALL FIRST, THEN SHIP" + blanks(18) + "]");
}

// Completing one format's screen rewrites its own file only.
TEST(HeaderScreens, OnlyTheChosenFormatsFileIsWritten) {
  struct Screen {
    const char* file;
    void (*edit)(Context&);
    int fields;
  };
  const std::vector<Screen> screens{{"HEADMILS.DAT", editAutodinHeader, 20},
                                    {"HEADSF34.DAT", editSf344Header, 19},
                                    {"HEADSALE.DAT", editSalesAgentHeader, 11}};
  const std::map<std::string, std::string> before{
      {"HEADMILS.DAT", headerFileBytes(autodinFields)},
      {"HEADSF34.DAT", headerFileBytes(std::vector<std::string>(19, "SF"))},
      {"HEADSALE.DAT", headerFileBytes(salesAgentFields)},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.file);
    Rig rig;
    for (const auto& [name, bytes] : before) rig.folder.write(name, bytes);
    // The first field of every screen takes "NO ".
    rig.console.press({"NO ", enter});
    pressEnter(rig.console, screen.fields - 1);
    screen.edit(rig.ctx);
    for (const auto& [name, bytes] : before) {
      if (name == screen.file)
        EXPECT_NE(rig.folder.read(name), bytes);
      else
        EXPECT_EQ(rig.folder.read(name), bytes) << name;
    }
    EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT HEADSALE.DAT HEADSF34.DAT");
  }
}

}  // namespace
}  // namespace quillon
