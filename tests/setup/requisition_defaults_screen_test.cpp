#include "setup/requisition_defaults_screen.h"

#include <gtest/gtest.h>

#include "core/return_to_main_menu.h"
#include "files/requisition_definition.h"
#include "setup/setup_files.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::blanks;
using testing::firstRunRequisitionFile;
using testing::pressEnter;
using testing::Rig;
using testing::rowWith;
using testing::valuesScreenKeeps;

const Key enter = Key::enter;

// A rig whose defaults menu has just chosen a format.
struct ValuesRig : Rig {
  explicit ValuesRig(int chosenFormat = format::autodin) { state.outputFormat = chosenFormat; }
};

TEST(RequisitionDefaultsScreen, LayoutWithNoFile) {
  ValuesRig rig;
  rig.console.press({Key::escape});
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(1), blanks(27) + "DEFAULT REQUISITION VALUES");
  EXPECT_EQ(c.row(2), "");
  EXPECT_EQ(c.row(3), rowWith({{1, "LABEL"}, {25, "DEFAULT VALUE"}, {41, "JUMP OVER"}}));
  EXPECT_EQ(c.row(4), "");
  EXPECT_EQ(c.row(5), rowWith({{1, "REQUISITIONER"}, {25, "[      ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(6), rowWith({{1, "DOCUMENT IDENTIFIER"}, {25, "[   ]"}, {44, "[ ]"}}));
  EXPECT_EQ(
      c.row(7),
      rowWith(
          {{1, "ROUTING IDENTIFIER"}, {25, "[   ]"}, {44, "[ ]"}, {61, "This Screen must be"}}));
  EXPECT_EQ(
      c.row(8),
      rowWith({{1, "MEDIA AND STATUS"}, {25, "[ ]"}, {44, "[ ]"}, {61, "completed to record"}}));
  EXPECT_EQ(c.row(9),
            rowWith({{1, "UNIT OF ISSUE"}, {25, "[  ]"}, {44, "[ ]"}, {61, "the information."}}));
  EXPECT_EQ(c.row(10), rowWith({{1, "SERIAL NUMBER (START)"}, {25, "[    ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(11),
            rowWith({{1, "DEMAND CODE"}, {25, "[ ]"}, {44, "[ ]"}, {61, "Press [ESC] for"}}));
  EXPECT_EQ(
      c.row(12),
      rowWith({{1, "SUPPLEMENTARY ADDRESS"}, {25, "[      ]"}, {44, "[ ]"}, {61, "Main Menu"}}));
  EXPECT_EQ(c.row(13), rowWith({{1, "SIGNAL CODE"}, {25, "[ ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(14), rowWith({{1, "FUND CODE"}, {25, "[  ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(15), rowWith({{1, "PROJECT CODE"}, {25, "[   ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(16), rowWith({{1, "PRIORITY"}, {25, "[  ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(17), rowWith({{1, "REQUIRED DELIVERY DATE"}, {25, "[   ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(18), rowWith({{1, "ADVICE CODE"}, {25, "[  ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(19), rowWith({{1, "MANAGEMENT CODE"}, {25, "[ ]"}, {44, "[ ]"}}));
  EXPECT_EQ(c.row(20), "");
  EXPECT_EQ(c.row(21), std::string(80, '='));
  EXPECT_EQ(c.row(22), "Required entry, fixed length");
  EXPECT_EQ(c.row(23), "Enter your DoD or ZEB-assigned Activity Address Code");
  EXPECT_EQ(c.screen().cursorRow(), 5);
  EXPECT_EQ(c.screen().cursorColumn(), 26);
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(RequisitionDefaultsScreen, FirstRunEntersEveryValueAndFlag) {
  ValuesRig rig(format::sf344);
  testing::pressFirstRunValues(rig.console);
  editRequisitionDefaults(rig.ctx);
  EXPECT_EQ(rig.console.bells(), testing::firstRunValuesBells);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), firstRunRequisitionFile(format::sf344));
  EXPECT_EQ(rig.folder.names(), "REQDEF.DAT");
  EXPECT_TRUE(rig.state.defaultsMode);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(5), rowWith({{1, "REQUISITIONER"}, {25, "[W12345]"}, {44, "[Y]"}}));
  EXPECT_EQ(c.row(10), rowWith({{1, "SERIAL NUMBER (START)"}, {25, "[0001]"}, {44, "[Y]"}}));
  EXPECT_EQ(c.row(19), rowWith({{1, "MANAGEMENT CODE"}, {25, "[F]"}, {44, "[N]"}}));
  EXPECT_EQ(c.row(22), "Required entry, fixed length");
  EXPECT_EQ(c.row(23), "Enter Y to Jump Over (skip) this field when entering requisitions");
  EXPECT_EQ(c.row(24), "Entering N will allow changes to the field when entering requisitions");
}

TEST(RequisitionDefaultsScreen, SecondRunShowsTheFileAndReturnKeepsEveryValueAndFlag) {
  ValuesRig rig(format::sf344);
  const std::string file = firstRunRequisitionFile(format::sf344);
  rig.folder.write("REQDEF.DAT", file);
  rig.console.press({Key::escape});
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  const MemoryConsole& c = rig.console;
  EXPECT_EQ(c.row(5), rowWith({{1, "REQUISITIONER"}, {25, "[W12345]"}, {44, "[Y]"}}));
  EXPECT_EQ(c.row(6), rowWith({{1, "DOCUMENT IDENTIFIER"}, {25, "[A0D]"}, {44, "[N]"}}));
  EXPECT_EQ(
      c.row(12),
      rowWith({{1, "SUPPLEMENTARY ADDRESS"}, {25, "[      ]"}, {44, "[N]"}, {61, "Main Menu"}}));
  EXPECT_EQ(c.row(14), rowWith({{1, "FUND CODE"}, {25, "[NS]"}, {44, "[Y]"}}));
  EXPECT_EQ(c.row(16), rowWith({{1, "PRIORITY"}, {25, "[15]"}, {44, "[Y]"}}));

  ValuesRig again(format::sf344);
  again.folder.write("REQDEF.DAT", file);
  pressEnter(again.console, valuesScreenKeeps);
  editRequisitionDefaults(again.ctx);
  EXPECT_EQ(again.console.bells(), 0);
  EXPECT_EQ(again.folder.read("REQDEF.DAT"), file);
  EXPECT_EQ(again.folder.names(), "REQDEF.DAT");
}

TEST(RequisitionDefaultsScreen, WithAFileReturnOnTheFlagKeepsItAndWithoutOneItRings) {
  ValuesRig rig;
  rig.folder.write("REQDEF.DAT", firstRunRequisitionFile(1));
  rig.console.press({enter, enter, Key::escape});  // requisitioner kept, its flag kept
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.bells(), 0);
  EXPECT_EQ(rig.console.screen().cursorRow(), 6);
  EXPECT_EQ(rig.console.screen().cursorColumn(), 26);
  EXPECT_EQ(rig.console.textAt(5, 45, 1), "Y");

  ValuesRig fresh;
  fresh.console.press({"W12345", enter, Key::escape});
  EXPECT_THROW(editRequisitionDefaults(fresh.ctx), ReturnToMainMenu);
  EXPECT_EQ(fresh.console.bells(), 1);
  EXPECT_EQ(fresh.console.screen().cursorRow(), 5);
  EXPECT_EQ(fresh.console.screen().cursorColumn(), 45);
}

// The file as written, with one line changed.
std::string withLine(std::string file, int line, const std::string& text) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = file.find("\r\n", start) + 2;
  const std::size_t end = file.find("\r\n", start);
  return file.replace(start, end - start, text);
}

TEST(RequisitionDefaultsScreen, AKeptFlagIsShownOverARefusedAnswer) {
  ValuesRig rig;
  rig.folder.write("REQDEF.DAT", firstRunRequisitionFile(1));
  rig.console.press({enter, "X", enter, Key::escape});  // requisitioner kept; flag refused, kept
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.console.textAt(5, 45, 1), "Y");
}

TEST(RequisitionDefaultsScreen, AHandEditedFlagOfTwoShowsYAndIsSavedAsRead) {
  ValuesRig rig;
  const std::string file = withLine(firstRunRequisitionFile(1), 3, "\"A0D\",2");
  rig.folder.write("REQDEF.DAT", file);
  pressEnter(rig.console, valuesScreenKeeps);
  editRequisitionDefaults(rig.ctx);
  EXPECT_EQ(rig.console.textAt(6, 45, 1), "Y");
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), file);
}

TEST(RequisitionDefaultsScreen, TheSerialIsAlwaysSavedWithFlagOne) {
  ValuesRig rig;
  rig.folder.write("REQDEF.DAT", withLine(firstRunRequisitionFile(1), 7, "\"0042\",0"));
  pressEnter(rig.console, valuesScreenKeeps);
  editRequisitionDefaults(rig.ctx);
  EXPECT_EQ(rig.console.row(10),
            rowWith({{1, "SERIAL NUMBER (START)"}, {25, "[0042]"}, {44, "[Y]"}}));
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), withLine(firstRunRequisitionFile(1), 7, "\"0042\",1"));
}

TEST(RequisitionDefaultsScreen, TheFormatOfTheFileIsIgnoredAndTheChosenOneSaved) {
  for (const std::string old : {"7", "0", "2"}) {
    SCOPED_TRACE(old);
    ValuesRig rig(format::salesAgent);
    rig.folder.write("REQDEF.DAT", withLine(firstRunRequisitionFile(1), 1, old));
    pressEnter(rig.console, valuesScreenKeeps);
    editRequisitionDefaults(rig.ctx);
    EXPECT_EQ(rig.folder.read("REQDEF.DAT"), firstRunRequisitionFile(format::salesAgent));
  }
}

TEST(RequisitionDefaultsScreen, F1InARuleGoesOnWithTheFlagOfTheSameEntry) {
  ValuesRig rig;
  rig.folder.write("REQDEF.DAT", firstRunRequisitionFile(1));
  rig.console.press({enter, enter, "RT", Key::f1, Key::escape});
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.screen().cursorRow(), 6);
  EXPECT_EQ(rig.console.screen().cursorColumn(), 45);
  EXPECT_EQ(rig.state.order.docId, "A0D");
  EXPECT_EQ(rig.console.row(22), "Required entry, fixed length");
  EXPECT_EQ(rig.console.row(23),
            "Enter Y to Jump Over (skip) this field when entering requisitions");
}

TEST(RequisitionDefaultsScreen, F1InAJumpOverFieldIsRefused) {
  ValuesRig rig;
  rig.folder.write("REQDEF.DAT", firstRunRequisitionFile(1));
  rig.console.press({enter, Key::f1, "N", Key::escape});
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.bells(), 1);
  EXPECT_EQ(rig.state.jumpOver[0], 0);
  EXPECT_EQ(rig.console.screen().cursorRow(), 6);  // on to the next entry
  EXPECT_EQ(rig.console.screen().cursorColumn(), 26);
}

TEST(RequisitionDefaultsScreen, WithNoFileNothingOfAnEarlierOrderIsSaved) {
  ValuesRig rig;
  rig.state.order.fundCode = "RS";
  rig.state.order.priority = "07";
  rig.state.jumpOver.fill(1);
  std::vector<MemoryConsole::Keystroke> keys{
      "W12345", "N", "A0D",   "N",      "RT1", "N",   "0", "N",     "EA", "N",
      "0001",   "R", "N",     "      ", "N",   enter, "N", Key::f1, "N",  // fund code left with F1
      enter,    "N", Key::f1, "N",                                        // priority left with F1
      "   ",    "N", "2B",    "N",      "F",   "N"};
  for (const auto& key : keys) rig.console.press({key});
  editRequisitionDefaults(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  const std::string file = rig.folder.read("REQDEF.DAT");
  EXPECT_NE(file.find("\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"2B\""), std::string::npos)
      << file;
  EXPECT_EQ(file.find("RS"), std::string::npos) << file;
  EXPECT_EQ(file.find("07"), std::string::npos) << file;
}

TEST(RequisitionDefaultsScreen, EscapeOnTheLastFlagLeavesTheFileAsItWas) {
  ValuesRig rig(format::salesAgent);
  const std::string file = firstRunRequisitionFile(format::autodin);
  rig.folder.write("REQDEF.DAT", file);
  rig.console.press({"X12345", "N"});
  pressEnter(rig.console, valuesScreenKeeps - 3);
  rig.console.press({Key::escape});
  EXPECT_THROW(editRequisitionDefaults(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.screen().cursorRow(), 19);
  EXPECT_EQ(rig.console.screen().cursorColumn(), 45);
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), file);
  EXPECT_EQ(rig.folder.names(), "REQDEF.DAT");
}

TEST(RequisitionDefaultsScreen, LowerCaseFlagsAreTaken) {
  ValuesRig rig;
  rig.folder.write("REQDEF.DAT", firstRunRequisitionFile(1));
  rig.console.press({enter, "n", enter, "y"});
  pressEnter(rig.console, valuesScreenKeeps - 4);
  editRequisitionDefaults(rig.ctx);
  std::string expected = withLine(firstRunRequisitionFile(1), 2, "\"W12345\",0");
  expected = withLine(expected, 3, "\"A0D\",1");
  EXPECT_EQ(rig.folder.read("REQDEF.DAT"), expected);
}

}  // namespace
}  // namespace quillon
