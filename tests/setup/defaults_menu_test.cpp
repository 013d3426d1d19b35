#include "setup/defaults_menu.h"

#include <gtest/gtest.h>

#include <map>

#include "core/return_to_main_menu.h"
#include "files/requisition_definition.h"
#include "setup/setup_files.h"
#include "shell/menu_functions.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::blanks;
using testing::firstRunRequisitionFile;
using testing::headerFileBytes;
using testing::pressEnter;
using testing::Rig;
using testing::valuesScreenKeeps;

const Key enter = Key::enter;

TEST(DefaultsMenu, IsMainMenuOptionFour) {
  EXPECT_EQ(menuFunction(4), &runDefaultsSetup);
}

TEST(DefaultsMenu, LayoutAndEscapeChangesNothing) {
  Rig rig;
  rig.state.outputFormat = format::sf344;
  rig.console.press({Key::escape});
  EXPECT_THROW(runDefaultsSetup(rig.ctx), ReturnToMainMenu);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(7), blanks(25) + "*** SYSTEM DEFAULTS MENU ***");
  EXPECT_EQ(c.row(9), blanks(24) + "   1  --  AUTODIN");
  EXPECT_EQ(c.row(10), blanks(24) + "   2  --  Standard Form 344");
  EXPECT_EQ(c.row(11), blanks(24) + "   3  --  Sales Agent P.O.");
  EXPECT_EQ(c.row(12), blanks(24) + "   4  --  Electronic Mail");
  EXPECT_EQ(c.row(14), blanks(23) + "What form of Output will you use?");
  EXPECT_EQ(c.row(20), blanks(21) + "Enter a NUMBER from above (1 thru 4)");
  for (const int empty : {1, 2, 3, 4, 5, 6, 8, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24})
    EXPECT_EQ(c.row(empty), "") << empty;
  EXPECT_EQ(rig.state.outputFormat, format::sf344);
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(DefaultsMenu, FiveOrALetterDoNothingAndFourGoesStraightToTheValues) {
  Rig rig;
  rig.console.press({"5", "A", "0", Key::f1, "4", Key::escape});
  EXPECT_THROW(runDefaultsSetup(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.console.row(1), blanks(27) + "DEFAULT REQUISITION VALUES");
  EXPECT_EQ(rig.state.outputFormat, format::electronicMail);
  EXPECT_EQ(rig.folder.names(), "");
}

// Each format opens its own header screen, and only that one.
TEST(DefaultsMenu, EachFormatOpensItsHeaderScreen) {
  const std::map<int, std::string> titles{
      {1, blanks(20) + "HEADERS AND FOOTERS SCREEN (AUTODIN)"},
      {2, blanks(23) + "HEADERS AND FOOTERS SCREEN (SF344)"},
      {3, blanks(20) + "HEADERS AND FOOTERS SCREEN (SALES AGENT)"},
  };
  for (const auto& [number, title] : titles) {
    Rig rig;
    rig.console.type(std::to_string(number));
    rig.console.press({Key::escape});
    EXPECT_THROW(runDefaultsSetup(rig.ctx), ReturnToMainMenu);
    EXPECT_EQ(rig.console.row(1), title);
    EXPECT_EQ(rig.state.outputFormat, number);
  }
}

// A complete AUTODIN header for a first run with no files.
void pressFirstRunAutodinHeader(MemoryConsole& console) {
  console.press({"NO ",     "RR",  enter, "TC",        enter,         "N",   "N",
                 "RUEBZEB", enter, enter, enter,       "SGT A BAKER", enter, enter,
                 enter,     enter, enter, enter,       "MAJ C DAY",   enter, "0",
                 enter,     "-",   enter, "POC J DOE", enter});
}

const std::string firstRunAutodinFile = headerFileBytes(
    {"NO ",         "RR", "", "TC", "", "N", "N",         "RUEBZEB", "",  "",
     "SGT A BAKER", "",   "", "",   "", "",  "MAJ C DAY", "0",       "-", "POC J DOE"});

TEST(DefaultsMenu, FirstRunForAutodinWritesTheHeaderAndTheDefinition) {
  Rig rig;
  rig.console.press({"1"});
  pressFirstRunAutodinHeader(rig.console);
  testing::pressFirstRunValues(rig.console);
  runDefaultsSetup(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.bells(), testing::firstRunValuesBells);
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), firstRunAutodinFile);
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), firstRunRequisitionFile(format::autodin));
  EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT REQDEF.DAT");
  EXPECT_EQ(rig.state.outputFormat, format::autodin);
}

TEST(DefaultsMenu, EscapeOnTheValuesScreenKeepsTheNewHeaderAndTheOldFormat) {
  Rig rig;
  const std::string oldDefinition = firstRunRequisitionFile(format::sf344);
  rig.folder.write("REQDEF.DAT", oldDefinition);
  rig.console.press({"1"});
  pressFirstRunAutodinHeader(rig.console);
  pressEnter(rig.console, valuesScreenKeeps - 1);
  rig.console.press({Key::escape});
  EXPECT_THROW(runDefaultsSetup(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.folder.read("HEADMILS.DAT"), firstRunAutodinFile);
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), oldDefinition);
  EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT REQDEF.DAT");
}

TEST(DefaultsMenu, EscapeOnTheHeaderScreenLeavesBothFiles) {
  Rig rig;
  const std::string oldHeader = headerFileBytes(std::vector<std::string>(19, "OLD"));
  const std::string oldDefinition = firstRunRequisitionFile(format::autodin);
  rig.folder.write("HEADSF34.DAT", oldHeader);
  rig.folder.write("REQDEF.DAT", oldDefinition);
  rig.console.press({"2", "NEW", enter});
  pressEnter(rig.console, 17);
  rig.console.press({"NEW", Key::escape});
  EXPECT_THROW(runDefaultsSetup(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.folder.read("HEADSF34.DAT"), oldHeader);
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), oldDefinition);
  EXPECT_EQ(rig.folder.names(), "HEADSF34.DAT REQDEF.DAT");
}

// With every file on disk, a run that keeps everything changes the format
// line of "REQDEF.DAT" and nothing else.
TEST(DefaultsMenu, EveryFormatKeepsTheOtherFilesByteForByte) {
  struct Choice {
    const char* key;
    int format;
    int headerFields;
  };
  const std::vector<Choice> choices{{"1", 1, 20}, {"2", 2, 19}, {"3", 3, 11}, {"4", 4, 0}};
  const std::map<std::string, std::string> headers{
      {"HEADMILS.DAT", firstRunAutodinFile},
      {"HEADSF34.DAT", headerFileBytes(std::vector<std::string>(19, "SF"))},
      {"HEADSALE.DAT", headerFileBytes({"ZEB MAP SALES", "", "", "01", "1 HARBOR ROAD", "PORT TOWN",
                                        "", "", "", "", ""})},
  };
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.key);
    Rig rig;
    for (const auto& [name, bytes] : headers) rig.folder.write(name, bytes);
    rig.folder.write("REQDEF.DAT", firstRunRequisitionFile(9));
    rig.console.press({std::string_view(choice.key)});
    pressEnter(rig.console, choice.headerFields + valuesScreenKeeps);
    runDefaultsSetup(rig.ctx);
    EXPECT_EQ(rig.console.bells(), 0);
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    for (const auto& [name, bytes] : headers) EXPECT_EQ(rig.folder.read(name), bytes) << name;
    EXPECT_EQ(rig.folder.read("REQDEF.DAT"), firstRunRequisitionFile(choice.format));
    EXPECT_EQ(rig.folder.names(), "HEADMILS.DAT HEADSALE.DAT HEADSF34.DAT REQDEF.DAT");
  }
}

}  // namespace
}  // namespace quillon
