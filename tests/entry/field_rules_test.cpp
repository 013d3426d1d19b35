/*
 * Plays scripted operator sessions against runFieldRule and checks what each leaves behind. A Rig
 * supplies the console, the clock and the order state. The keystrokes must be queued before the
 * rule is called, because the rule reads them until its field is finished. The table cases for
 * entries 1 to 15 all pass through runCase, which compares the stored value, bells, result flags,
 * screen text and the rest of the order. The tests after them build their own Rig for what the
 * tables do not cover: help lines, leaving with ESC, the position of the serial field and several
 * rules sharing one order.
 */
#include "entry/field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/return_to_main_menu.h"
#include "files/requisition_definition.h"
#include "support/rig.h"

namespace quillon::testing {
namespace {

// Short names so that a key list can mix typed text with special keys, as in {"ABC", enter, f1}.
const Key enter = Key::enter;
const Key f1 = Key::f1;

// One operator session in one rule, at row 10, column 26.
struct RuleCase {
  // Becomes the last part of the GoogleTest name through caseName, so it may hold only letters,
  // digits and underscores and must be unique within its suite.
  const char* name;
  // Decides whether blanks may empty a required field: three blanks typed over document id "A0D"
  // ring the bell when this is false and store an empty value when it is true.
  bool defaultsMode = false;
  // Goes into state.fileFound. When true, Enter on an untouched field keeps the value. When false,
  // Enter counts as an empty entry, which some fields accept and others refuse: media status "3"
  // becomes empty, while unit of issue rings the bell and waits.
  bool keepAllowed = true;  // false: no requisition definition file yet
  // An omitted value means the field starts out empty, not with the value from the record that
  // runCase loads.
  const char* before = "";  // the field's value, also shown at the field
  // Played in order. Text that fills the field ends the entry by itself, so "W99XYZ" in a
  // six-character field needs no Enter, while "ABC" does. The list has to end exactly where the
  // rule returns, since runCase checks that no key is left.
  std::vector<MemoryConsole::Keystroke> keys;
  const char* after = "";  // the field's value afterwards
  // The exact total for the session; in these tables a refused entry or key adds one.
  int bells = 0;
  // False in the cases where Enter keeps the value that is already there. Leaving with F1 still
  // expects true here and is told apart by forward.
  bool entered = true;
  // False in the cases where F1 ends the field. A kept value and an accepted entry both expect
  // true.
  bool forward = true;
  // Compared over the full width of the field, so a short value has to be padded: "X" in the
  // three-column project code is written "X  ". A null pointer skips the check.
  const char* shown = nullptr;  // the field on screen afterwards, when it matters
  // Matters to the required delivery date, where day 366 depends on the year. 1988 is a leap year,
  // so 366 passes unless a case says otherwise.
  int year = 1988;
};

// GoogleTest prints the parameter of a test when it fails. Without this operator it would fall
// back to dumping the bytes of the struct. It has to stand in the namespace of RuleCase to be
// found.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
  return out << c.name;
}

// The serial rule draws at row 10, column 26 whatever position it is given, so this position lets
// runCase check that rule on screen like the others.
constexpr FieldPosition at{10, 26};

// The field of entry 1 to 15 of the requisition definition.
Field fieldOfEntry(int entry) {
  // Entries count from 1 and the table from 0, so entry 7 is read at index 6. An entry of 0 wraps
  // to a huge index, and the checked access then throws instead of reading outside the table.
  return fieldDefaultEntries.at(static_cast<std::size_t>(entry - 1)).field;
}

// Names a test after its case, as in Cases/DocIdRule.Entry/AF1, where GoogleTest would otherwise
// put a running number.
std::string caseName(const ::testing::TestParamInfo<RuleCase>& info) {
  return info.param.name;
}

// Runs one case against the rule of an entry and checks the field, the
// flags, the bells, the screen and that no other field changed.
void runCase(int entry, const RuleCase& c) {
  // Adds the case name to failures reported from this shared function, where the line number alone
  // would be the same for every rule.
  SCOPED_TRACE(c.name);
  Rig rig;
  // The year of the case reaches the rule through this clock and nowhere else; the day and time
  // are the same for every case.
  rig.clock.time = DateTime{c.year, 5, 21, 10, 30};
  rig.state.defaultsMode = c.defaultsMode;
  rig.state.fileFound = c.keepAllowed;
  const Field ruleField = fieldOfEntry(entry);
  // A reference, so the assignments below change the very order that the rule works on.
  OrderRecord& order = rig.state.order;
  // Loads a record with most fields filled. With an empty order, a rule that wrongly cleared a
  // neighbouring field would go unnoticed.
  order =
      recordFromText("A0DRT10ABCDE12345     EA00010W12ABC81420001R      ANS      15   2B     F");
  // Has to follow the loading of the record, which would otherwise overwrite the starting value of
  // the case.
  field(order, ruleField) = c.before;
  // A copy taken before the rule runs, as the reference for the fields it must not touch.
  const OrderRecord others = order;
  rig.console.writeAt(at.row, at.column, c.before);
  // Queues the whole session first, since runFieldRule does not return between keystrokes. Each
  // one is wrapped in a list of its own because press takes a list.
  for (const auto& key : c.keys) rig.console.press({key});

  const FieldResult result = runFieldRule(rig.ctx, fieldOfEntry(entry), at);

  EXPECT_EQ(field(order, ruleField), c.after);
  EXPECT_EQ(rig.console.bells(), c.bells) << rig.console.dump();
  EXPECT_EQ(result.fieldEntered, c.entered);
  EXPECT_EQ(result.fieldForward, c.forward);
  // Catches a rule that stops too early. With "RT5", "RT0", F1, a rule that accepted RT5 would
  // return with the last two still unread.
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  if (c.shown != nullptr) {
    EXPECT_EQ(rig.console.textAt(at.row, at.column, widthOf(ruleField)), c.shown);
  }
  // Starts from the copy and puts the expected value into the tested field alone. Comparing whole
  // orders then covers every other field without naming them, including fields added to
  // OrderRecord later if its comparison includes them.
  OrderRecord expectedOthers = others;
  field(expectedOthers, ruleField) = c.after;
  EXPECT_EQ(order, expectedOthers) << "a rule changed another field";
}

// Each entry has a fixture class of its own, although they are all empty, so that the test name
// shows the rule and one rule can be run by a filter. The tie to the entry is just the number
// passed to runCase.
class RequisitionerRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(RequisitionerRule, Entry) {
  runCase(1, GetParam());
}
// The requisitioner differs from the other fields in that a refused entry replaces the stored
// value. In the short entry case "ABC" with Enter rings once and leaves ABC behind, the second
// Enter finds three characters where six are needed and rings again, and "W99XYZ" then passes. F1
// does not leave this field: it rings and empties the value, so the Enter after it has nothing to
// keep and rings too. Six blanks count as a full entry and are expected back as six blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequisitionerRule,
    ::testing::Values(
        RuleCase{
            .name = "SixCharactersPass", .before = "W12ABC", .keys = {"n00123"}, .after = "N00123"},
        RuleCase{.name = "KeepOfSixCharacters",
                 .before = "W12ABC",
                 .keys = {enter},
                 .after = "W12ABC",
                 .entered = false,
                 .shown = "W12ABC"},
        RuleCase{.name = "ShortEntryReplacesTheValueSoKeepNoLongerWorks",
                 .before = "W12ABC",
                 .keys = {"ABC", enter, enter, "W99XYZ"},
                 .after = "W99XYZ",
                 .bells = 2},
        RuleCase{
            .name = "SixBlanksPass", .before = "W12ABC", .keys = {"      "}, .after = "      "},
        RuleCase{.name = "F1IsRefusedAndEmptiesTheValue",
                 .before = "W12ABC",
                 .keys = {f1, enter, "W12ABC"},
                 .after = "W12ABC",
                 .bells = 2},
        RuleCase{.name = "KeepOfAShortValueCountsAsEmpty",
                 .before = "W12",
                 .keys = {enter, "W12ABC"},
                 .after = "W12ABC",
                 .bells = 1},
        RuleCase{.name = "NoFileReturnOnEmptyIsRefused",
                 .keepAllowed = false,
                 .keys = {enter, "W12ABC"},
                 .after = "W12ABC",
                 .bells = 1},
        RuleCase{.name = "DefaultsModeAlike",
                 .defaultsMode = true,
                 .keys = {"ABC", enter, "W12ABC"},
                 .after = "W12ABC",
                 .bells = 1}),
    caseName);

class DocIdRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(DocIdRule, Entry) {
  runCase(2, GetParam());
}
// The codes contain the digit zero: "AOD" with the letter O rings, "A0D" passes. A refusal leaves
// the stored value alone, so F1 can still return to A04. Copying three characters with the right
// arrow fills the field and counts as an entry, whereas Enter on the same value is a keep and
// expects entered false. With a file present, Enter on an empty field is a keep as well and rings
// no bell.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocIdRule,
    ::testing::Values(
        RuleCase{.name = "DigitZeroPasses", .before = "AC1", .keys = {"A0D"}, .after = "A0D"},
        RuleCase{.name = "SmallLettersPass", .before = "A0D", .keys = {"a04"}, .after = "A04"},
        RuleCase{.name = "AC1AfterARefusal", .keys = {"AOD", "AC1"}, .after = "AC1", .bells = 1},
        RuleCase{.name = "AF1", .keys = {"AF1"}, .after = "AF1"},
        RuleCase{.name = "AT1", .keys = {"AT1"}, .after = "AT1"},
        // F1 drops the refused entry, and the field shows again what it holds.
        RuleCase{.name = "LetterOIsRefused",
                 .before = "A04",
                 .keys = {"AOD", f1},
                 .after = "A04",
                 .bells = 1,
                 .forward = false,
                 .shown = "A04"},
        RuleCase{.name = "BlanksRefusedOnTheOrderScreen",
                 .before = "A0D",
                 .keys = {"   ", f1},
                 .after = "A0D",
                 .bells = 1,
                 .forward = false},
        RuleCase{.name = "BlanksEmptyInDefaultsMode",
                 .defaultsMode = true,
                 .before = "A0D",
                 .keys = {"   "},
                 .after = ""},
        RuleCase{.name = "KeepWritesTheValueAgain",
                 .before = "A0D",
                 .keys = {enter},
                 .after = "A0D",
                 .entered = false,
                 .shown = "A0D"},
        RuleCase{.name = "KeepOfEmptyWritesBlanks",
                 .keys = {enter},
                 .after = "",
                 .entered = false,
                 .shown = "   "},
        RuleCase{.name = "F1AfterTypingLeavesTheValue",
                 .before = "A0D",
                 .keys = {"AC", f1},
                 .after = "A0D",
                 .forward = false},
        RuleCase{.name = "CopyCharacterThreeTimes",
                 .before = "A0D",
                 .keys = {Key::right, Key::right, Key::right},
                 .after = "A0D"},
        RuleCase{.name = "NoFileTheEditorRefusesEmpty",
                 .keepAllowed = false,
                 .keys = {enter, "A0D"},
                 .after = "A0D",
                 .bells = 1},
        RuleCase{.name = "NoFileDefaultsModeBlanks",
                 .defaultsMode = true,
                 .keepAllowed = false,
                 .keys = {"   "},
                 .after = ""}),
    caseName);

class RoutingIdRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(RoutingIdRule, Entry) {
  runCase(3, GetParam());
}
// RT1 to RT4 pass and the numbers on either side are refused: "RT5" and "RT0" each fill the field
// and ring once, then F1 leaves RT1 in place. Three blanks are refused while orders are entered
// but empty the field in defaults mode.
INSTANTIATE_TEST_SUITE_P(Cases, RoutingIdRule,
                         ::testing::Values(RuleCase{.name = "RT1", .keys = {"RT1"}, .after = "RT1"},
                                           RuleCase{.name = "RT2", .keys = {"rt2"}, .after = "RT2"},
                                           RuleCase{.name = "RT3", .keys = {"RT3"}, .after = "RT3"},
                                           RuleCase{.name = "RT4", .keys = {"RT4"}, .after = "RT4"},
                                           RuleCase{.name = "RT5Refused",
                                                    .before = "RT1",
                                                    .keys = {"RT5", "RT0", f1},
                                                    .after = "RT1",
                                                    .bells = 2,
                                                    .forward = false},
                                           RuleCase{.name = "BlanksRefusedOnTheOrderScreen",
                                                    .before = "RT1",
                                                    .keys = {"   ", "RT2"},
                                                    .after = "RT2",
                                                    .bells = 1},
                                           RuleCase{.name = "BlanksEmptyInDefaultsMode",
                                                    .defaultsMode = true,
                                                    .before = "RT1",
                                                    .keys = {"   "},
                                                    .after = ""},
                                           RuleCase{.name = "Keep",
                                                    .before = "RT4",
                                                    .keys = {enter},
                                                    .after = "RT4",
                                                    .entered = false,
                                                    .shown = "RT4"},
                                           RuleCase{.name = "NoFileTheEditorRefusesEmpty",
                                                    .keepAllowed = false,
                                                    .keys = {enter, "RT1"},
                                                    .after = "RT1",
                                                    .bells = 1}),
                         caseName);

class MediaStatusRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(MediaStatusRule, Entry) {
  runCase(4, GetParam());
}
// The field is one column wide, so a single key completes it: "1" and "A" ring once each and "5"
// is stored, all without Enter. A blank empties the field in either mode. Without a file, Enter
// does the same and rings no bell, unlike in the fixed fields of two or more columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaStatusRule,
    ::testing::Values(
        RuleCase{.name = "Zero", .keys = {"0"}, .after = "0"},
        RuleCase{.name = "Three", .keys = {"3"}, .after = "3"},
        RuleCase{.name = "FiveAfterRefusals", .keys = {"1", "A", "5"}, .after = "5", .bells = 2},
        RuleCase{.name = "BlankEmpties", .before = "3", .keys = {" "}, .after = ""},
        RuleCase{.name = "BlankEmptiesInDefaultsMode",
                 .defaultsMode = true,
                 .before = "3",
                 .keys = {" "},
                 .after = ""},
        RuleCase{.name = "Keep", .before = "5", .keys = {enter}, .after = "5", .entered = false},
        RuleCase{.name = "NoFileEmptyEntryEmpties",
                 .keepAllowed = false,
                 .before = "3",
                 .keys = {enter},
                 .after = "",
                 .shown = " "}),
    caseName);

class UnitOfIssueRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(UnitOfIssueRule, Entry) {
  runCase(5, GetParam());
}
// "E" with Enter is one character short and rings, "XX" is full but no known code and rings again,
// and F1 then leaves PD. Two blanks store an empty value; EA is not filled in, although the help
// line calls it the default. Without a file, a bare Enter is refused even in defaults mode, while
// two typed blanks are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitOfIssueRule,
    ::testing::Values(
        RuleCase{.name = "PD", .before = "EA", .keys = {"PD"}, .after = "PD"},
        RuleCase{.name = "SmallEa", .keys = {"ea"}, .after = "EA"},
        RuleCase{.name = "HD", .keys = {"HD"}, .after = "HD"},
        RuleCase{.name = "SingleCharacterRefused",
                 .before = "PD",
                 .keys = {"E", enter, "XX", f1},
                 .after = "PD",
                 .bells = 2,
                 .forward = false},
        RuleCase{
            .name = "BlanksEmptyAndNothingFillsIn", .before = "EA", .keys = {"  "}, .after = ""},
        RuleCase{.name = "Keep", .before = "HD", .keys = {enter}, .after = "HD", .entered = false},
        RuleCase{.name = "NoFileEmptyEntryRefused",
                 .keepAllowed = false,
                 .keys = {enter, "EA"},
                 .after = "EA",
                 .bells = 1},
        RuleCase{.name = "NoFileDefaultsModeEmptyEntryRefused",
                 .defaultsMode = true,
                 .keepAllowed = false,
                 .keys = {enter, "  "},
                 .after = "",
                 .bells = 1}),
    caseName);

class SerialRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(SerialRule, Entry) {
  runCase(6, GetParam());
}
// All cases run in defaults mode. Four blanks do not empty this field but store 0001. "0000" and
// "12A4" are full entries that ring once each. In the three-digit case Enter rings but the typed
// 123 stays in the field, so the single "9" after it completes 1239.
INSTANTIATE_TEST_SUITE_P(Cases, SerialRule,
                         ::testing::Values(RuleCase{.name = "FourBlanksStartAtOne",
                                                    .defaultsMode = true,
                                                    .before = "0042",
                                                    .keys = {"    "},
                                                    .after = "0001"},
                                           RuleCase{.name = "ZerosAndLettersRefused",
                                                    .defaultsMode = true,
                                                    .keys = {"0000", "12A4", "0042"},
                                                    .after = "0042",
                                                    .bells = 2},
                                           RuleCase{.name = "ThreeDigitsRefusedByTheEditor",
                                                    .defaultsMode = true,
                                                    .keepAllowed = false,
                                                    .keys = {"123", enter, "9"},
                                                    .after = "1239",
                                                    .bells = 1},
                                           RuleCase{.name = "Keep",
                                                    .defaultsMode = true,
                                                    .before = "0100",
                                                    .keys = {enter},
                                                    .after = "0100",
                                                    .entered = false,
                                                    .shown = "0100"},
                                           RuleCase{.name = "F1LeavesTheValue",
                                                    .defaultsMode = true,
                                                    .before = "0100",
                                                    .keys = {"12", f1},
                                                    .after = "0100",
                                                    .forward = false},
                                           RuleCase{.name = "NoFileEmptyRefusedByTheEditor",
                                                    .defaultsMode = true,
                                                    .keepAllowed = false,
                                                    .keys = {enter, "9999"},
                                                    .after = "9999",
                                                    .bells = 1}),
                         caseName);

class DemandCodeRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(DemandCodeRule, Entry) {
  runCase(7, GetParam());
}
// One column again: "X" rings and "N" is stored, and a small r becomes R. Enter without a file
// empties the field in defaults mode too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemandCodeRule,
    ::testing::Values(
        RuleCase{.name = "R", .keys = {"r"}, .after = "R"},
        RuleCase{.name = "N", .keys = {"X", "N"}, .after = "N", .bells = 1},
        RuleCase{.name = "BlankEmpties", .before = "R", .keys = {" "}, .after = ""},
        RuleCase{.name = "Keep", .before = "N", .keys = {enter}, .after = "N", .entered = false},
        RuleCase{.name = "NoFileEmptyEntryEmpties",
                 .defaultsMode = true,
                 .keepAllowed = false,
                 .before = "R",
                 .keys = {enter},
                 .after = "",
                 .shown = " "}),
    caseName);

class SupplementaryAddressRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(SupplementaryAddressRule, Entry) {
  runCase(8, GetParam());
}
// Here a short entry does not touch the stored value, unlike in the requisitioner rule: "ABCDE"
// with Enter rings once, and F1 leaves W12XYZ. Six blanks also differ, as they are expected back
// as an empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SupplementaryAddressRule,
    ::testing::Values(
        RuleCase{.name = "SixCharacters", .keys = {"W12XYZ"}, .after = "W12XYZ"},
        RuleCase{.name = "FiveRefused",
                 .before = "W12XYZ",
                 .keys = {"ABCDE", enter, f1},
                 .after = "W12XYZ",
                 .bells = 1,
                 .forward = false},
        RuleCase{.name = "SixBlanksEmpty", .before = "W12XYZ", .keys = {"      "}, .after = ""},
        RuleCase{.name = "Keep",
                 .before = "W12XYZ",
                 .keys = {enter},
                 .after = "W12XYZ",
                 .entered = false},
        RuleCase{.name = "NoFileEmptyEntryRefused",
                 .keepAllowed = false,
                 .keys = {enter, "      "},
                 .after = "",
                 .bells = 1}),
    caseName);

class SignalCodeRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(SignalCodeRule, Entry) {
  runCase(9, GetParam());
}
// Runs through the eight accepted letters A, B, C, D, J, K, L and M. E and 1 stand for the refused
// ones and ring once each before L is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalCodeRule,
    ::testing::Values(RuleCase{.name = "D", .keys = {"D"}, .after = "D"},
                      RuleCase{.name = "M", .keys = {"M"}, .after = "M"},
                      RuleCase{.name = "A", .keys = {"A"}, .after = "A"},
                      RuleCase{.name = "B", .keys = {"B"}, .after = "B"},
                      RuleCase{.name = "C", .keys = {"C"}, .after = "C"},
                      RuleCase{.name = "J", .keys = {"J"}, .after = "J"},
                      RuleCase{.name = "K", .keys = {"K"}, .after = "K"},
                      RuleCase{.name = "L", .keys = {"E", "1", "L"}, .after = "L", .bells = 2},
                      RuleCase{.name = "BlankEmpties", .before = "A", .keys = {" "}, .after = ""},
                      RuleCase{.name = "NoFileEmptyEntryEmpties",
                               .keepAllowed = false,
                               .before = "A",
                               .keys = {enter},
                               .after = "",
                               .shown = " "}),
    caseName);

class FundCodeRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(FundCodeRule, Entry) {
  runCase(10, GetParam());
}
// "N" with Enter is too short and "XX" is no known code, which makes two bells before MS passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FundCodeRule,
    ::testing::Values(RuleCase{.name = "NS", .keys = {"NS"}, .after = "NS"},
                      RuleCase{.name = "RS", .keys = {"RS"}, .after = "RS"},
                      RuleCase{.name = "FX", .keys = {"FX"}, .after = "FX"},
                      RuleCase{.name = "MSAfterRefusals",
                               .keys = {"N", enter, "XX", "MS"},
                               .after = "MS",
                               .bells = 2},
                      RuleCase{.name = "BlanksEmpty", .before = "NS", .keys = {"  "}, .after = ""},
                      RuleCase{.name = "NoFileEmptyEntryRefused",
                               .keepAllowed = false,
                               .keys = {enter, "NS"},
                               .after = "NS",
                               .bells = 1}),
    caseName);

class ProjectCodeRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(ProjectCodeRule, Entry) {
  runCase(11, GetParam());
}
// The one table in which no entry is refused. A shorter text is complete with Enter, so "X" is
// stored as one character. The screen must then show "X  ": the B and C of the earlier value have
// to be wiped, not just the first column overwritten.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectCodeRule,
    ::testing::Values(
        RuleCase{.name = "OneCharacterStoredAsTyped",
                 .before = "ABC",
                 .keys = {"X", enter},
                 .after = "X",
                 .shown = "X  "},
        RuleCase{.name = "AnySigns", .keys = {"#-/"}, .after = "#-/"},
        RuleCase{.name = "BlanksEmpty", .before = "ABC", .keys = {"   "}, .after = ""},
        RuleCase{.name = "Keep", .before = "X", .keys = {enter}, .after = "X", .entered = false},
        RuleCase{.name = "NoFileEmptyEntryEmpties",
                 .keepAllowed = false,
                 .before = "ABC",
                 .keys = {enter},
                 .after = "",
                 .shown = "   "}),
    caseName);

class PriorityRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(PriorityRule, Entry) {
  runCase(12, GetParam());
}
// The range is 01 to 15 and two digits are required. The five bells of the refusal case come from
// "7" with Enter, which is too short, then "00", "16", "99" and "1A". The leading zero is part of
// the value, so 07 is not shortened to 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityRule,
    ::testing::Values(
        RuleCase{.name = "LeadingZeroKept", .keys = {"07"}, .after = "07"},
        RuleCase{.name = "Fifteen", .keys = {"15"}, .after = "15"},
        RuleCase{.name = "One", .keys = {"01"}, .after = "01"},
        RuleCase{.name = "Refusals",
                 .before = "15",
                 .keys = {"7", enter, "00", "16", "99", "1A", f1},
                 .after = "15",
                 .bells = 5,
                 .forward = false},
        RuleCase{.name = "BlanksRefusedOnTheOrderScreen",
                 .before = "15",
                 .keys = {"  ", "03"},
                 .after = "03",
                 .bells = 1},
        RuleCase{.name = "BlanksEmptyInDefaultsMode",
                 .defaultsMode = true,
                 .before = "15",
                 .keys = {"  "},
                 .after = ""},
        RuleCase{.name = "Keep", .before = "15", .keys = {enter}, .after = "15", .entered = false},
        RuleCase{.name = "NoFileEmptyEntryRefused",
                 .defaultsMode = true,
                 .keepAllowed = false,
                 .keys = {enter, "15"},
                 .after = "15",
                 .bells = 1}),
    caseName);

class RequiredDeliveryDateRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(RequiredDeliveryDateRule, Entry) {
  runCase(13, GetParam());
}
// The four bells of the refusal case come from "000", "367", "12A" and the short "12" with Enter.
// The upper limit follows the year on the clock: 366 passes in 1988 and is refused in 1987, where
// 365 is the last day. 2000 is tested because a century year is a leap year when 400 divides it.
// Blanks are accepted in both modes, as the date is optional.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredDeliveryDateRule,
    ::testing::Values(
        RuleCase{.name = "DayOfTheYear", .keys = {"120"}, .after = "120"},
        RuleCase{.name = "Refusals",
                 .before = "120",
                 .keys = {"000", "367", "12A", "12", enter, f1},
                 .after = "120",
                 .bells = 4,
                 .forward = false},
        RuleCase{.name = "Day366InALeapYear", .keys = {"366"}, .after = "366"},
        RuleCase{.name = "Day366RefusedInACommonYear",
                 .keys = {"366", "365"},
                 .after = "365",
                 .bells = 1,
                 .year = 1987},
        RuleCase{.name = "Day366In2000", .keys = {"366"}, .after = "366", .year = 2000},
        RuleCase{.name = "BlanksEmpty", .before = "120", .keys = {"   "}, .after = ""},
        RuleCase{.name = "BlanksEmptyInDefaultsMode",
                 .defaultsMode = true,
                 .before = "120",
                 .keys = {"   "},
                 .after = ""},
        RuleCase{.name = "NoFileEmptyEntryRefused",
                 .keepAllowed = false,
                 .keys = {enter, "001"},
                 .after = "001",
                 .bells = 1}),
    caseName);

class AdviceCodeRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(AdviceCodeRule, Entry) {
  runCase(14, GetParam());
}
// "2A" is refused as a code and "2" with Enter as too short, which gives two bells before 2T is
// stored. The small j checks that letters are raised before the code is compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdviceCodeRule,
    ::testing::Values(
        RuleCase{.name = "2B", .keys = {"2B"}, .after = "2B"},
        RuleCase{.name = "2C", .keys = {"2C"}, .after = "2C"},
        RuleCase{.name = "2J", .keys = {"2j"}, .after = "2J"},
        RuleCase{.name = "2T", .keys = {"2A", "2", enter, "2T"}, .after = "2T", .bells = 2},
        RuleCase{.name = "BlanksEmpty", .before = "2B", .keys = {"  "}, .after = ""},
        RuleCase{.name = "NoFileEmptyEntryRefused",
                 .keepAllowed = false,
                 .keys = {enter, "2B"},
                 .after = "2B",
                 .bells = 1}),
    caseName);

class ManagementCodeRule : public ::testing::TestWithParam<RuleCase> {};
TEST_P(ManagementCodeRule, Entry) {
  runCase(15, GetParam());
}
// F is the one letter accepted here: "G" rings, and a small f is stored as F.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagementCodeRule,
    ::testing::Values(
        RuleCase{.name = "F", .keys = {"G", "f"}, .after = "F", .bells = 1},
        RuleCase{.name = "BlankEmpties", .before = "F", .keys = {" "}, .after = ""},
        RuleCase{.name = "Keep", .before = "F", .keys = {enter}, .after = "F", .entered = false},
        RuleCase{.name = "NoFileEmptyEntryEmpties",
                 .keepAllowed = false,
                 .before = "F",
                 .keys = {enter},
                 .after = "",
                 .shown = " "}),
    caseName);

// The help lines of every rule, rows 22 to 24.
struct HelpCase {
  // Counts from 1 like the entries of the definition, so fieldOfEntry can look it up.
  int entry;
  // Rows are compared without trailing blanks, so an empty string stands for a row that was
  // cleared and left unwritten.
  const char* row22;
  const char* row23;
  const char* row24;
};

// No name function is passed for this suite, so GoogleTest numbers the tests from 0 and a failure
// in test 4 belongs to entry 5.
class RuleHelpLines : public ::testing::TestWithParam<HelpCase> {};
TEST_P(RuleHelpLines, ClearTheMessageAreaAndWriteTheLines) {
  const HelpCase& c = GetParam();
  Rig rig;
  // Fills the three rows with marks first. A rule that wrote its lines without clearing would
  // leave some of them behind, most plainly in row 24 of entries 1 and 7, which has to end up
  // empty.
  for (int row = 22; row <= 24; ++row) rig.console.writeAt(row, 1, std::string(78, '#'));
  rig.console.press({f1});
  // The requisitioner refuses F1; ESC then leaves it.
  rig.console.press({Key::escape});
  // The other rules return at F1 and leave the ESC unread, so the exception comes from the
  // requisitioner. It is swallowed because the help lines stay on screen after either way out, and
  // they are all that is checked.
  try {
    runFieldRule(rig.ctx, fieldOfEntry(c.entry), at);
  } catch (const ReturnToMainMenu&) {
  }
  EXPECT_EQ(rig.console.row(22), c.row22);
  EXPECT_EQ(rig.console.row(23), c.row23);
  EXPECT_EQ(rig.console.row(24), c.row24);
}
// The texts are compared character by character, including the runs of blanks between columns, so
// a change to a help line has to be made here as well.
INSTANTIATE_TEST_SUITE_P(
    AllRules, RuleHelpLines,
    ::testing::Values(
        HelpCase{1, "Required entry, fixed length",
                 "Enter your DoD or ZEB-assigned Activity Address Code", ""},
        HelpCase{2, "Required entry, fixed length, enter one of the following codes only:",
                 "A0D - CONUS shipment    A04 - OCONUS shipment   AC1 - Cancellation",
                 "AF1 or AT1 - Request for Supply Status (see XREF0042)"},
        HelpCase{3, "Required entry, fixed length, enter one of the following codes only:",
                 "RT1 - ZEB Central Office                 RT2 - ZEB Office Pacific",
                 "RT3 - ZEB Office Europe                  RT4 - Theater Map Depot"},
        HelpCase{4, "Optional entry, fixed length, enter one of the following codes:",
                 "0 - No additional status required     3 - Additional status to requisitioner",
                 "5 - Additional status to supplementary address"},
        HelpCase{5, "Optional entry, fixed length",
                 "EA - Each (default)           PD - Pads (Manuevering Boards and Plotting Charts)",
                 "HD - Hundreds (for chart correction cards)"},
        HelpCase{6, "Optional Entry, variable length, range 0001-9999, pad with zeroes",
                 "If left blank the first serial number will be 0001, however when you generate",
                 "more than one order a day you may want to change this number"},
        HelpCase{7, "Optional entry, alphabetic field",
                 "R - Demand is Recurring                N - Non-recurring (one time need)", ""},
        HelpCase{8, "Optional entry, fixed length, alphanumeric field",
                 "If order is to be shipped or billed to another address, enter DoD or ZEB",
                 "Activity Address Code for shipping or billing"},
        HelpCase{9, "Optional Entry if no Supplementary Address, alphanumeric field",
                 "DoD and USCG: D - Ship to Requisitioner  M-Ship to Supplementary Address",
                 "Non-DoD Activities: Valid Ship/Bill Codes are A,B,C,J,K,L (see XREF0042)"},
        HelpCase{10, "Optional Entry, fixed length, alphanumeric field",
                 "DoD and USCG - NS                      Other US Government - RS",
                 "Foreign Exchange - FX                  Foreign Military Sales - MS"},
        HelpCase{11, "Optional entry, variable length, alphanumeric field",
                 "User defined unclassified code which identified requisition to a specific",
                 "exercise or special requirement"},
        HelpCase{12, "Required Entry, Fixed Length",
                 "Enter Priority Designator (see XREF0042) 01-15 (Non-DoD use 15)",
                 "Priorities 01-05 should normally be avoided without specific authorization"},
        HelpCase{13, "Optional Entry, Fixed Length, Numeric Field",
                 "Enter the Julian Date if required for delivery by a given date",
                 "Example: Enter 120 for April 30"},
        HelpCase{14, "Optional Entry, Fixed Length",
                 "2B - Do Not Substitute         2C - Cancel amount not available by Delivery Date",
                 "2J - Do Not Substitute or Backorder  2T - Delivery full qty by RDD or cancel"},
        HelpCase{15, "Optional Entry, Fixed Length",
                 "Enter F if you required folded topographic maps and hydrographic charts",
                 "Note: this record will appear in MILSTRIP format if AUTODIN format used"}));

// Row 23 of these two entries is exactly as wide as the screen. A length of 80 shows that the last
// column was written and nothing was cut off. Both rules leave on F1, so no ESC is needed.
TEST(FieldRules, EightyCharacterHelpLinesFillTheirRow) {
  for (const int entry : {5, 14}) {
    Rig rig;
    rig.console.press({f1});
    runFieldRule(rig.ctx, fieldOfEntry(entry), at);
    EXPECT_EQ(rig.console.row(23).size(), 80u) << entry;
  }
}

TEST(FieldRules, SerialPlacesItsFieldItself) {
  Rig rig;
  rig.state.defaultsMode = true;
  rig.console.press({"0042"});
  // Passes a position other than the one the serial rule uses. The digits must turn up at row 10,
  // column 26, and the four columns at the given position must stay blank.
  const FieldResult result = runFieldRule(rig.ctx, Field::serial, FieldPosition{3, 17});
  EXPECT_TRUE(result.fieldForward);
  EXPECT_EQ(rig.state.order.serial, "0042");
  EXPECT_EQ(rig.console.textAt(10, 26, 4), "0042");
  EXPECT_EQ(rig.console.textAt(3, 17, 4), "    ");
}

TEST(FieldRules, EachRuleRunsItsOwnField) {
  Rig rig;
  // One queue feeds fourteen rules in the order they are called below. A rule that read too little
  // or too much would hand the wrong text to the next one and spoil the record. P1 is the one
  // entry shorter than its field and so the one that needs Enter.
  rig.console.press({"W12ABC", "A04", "RT2", "5", "PD", "N", "W99XYZ", "D", "FX", "P1", enter, "03",
                     "200", "2J", "F"});
  const FieldPosition p{12, 5};
  runFieldRule(rig.ctx, Field::requisitioner, p);
  runFieldRule(rig.ctx, Field::docId, p);
  runFieldRule(rig.ctx, Field::routingId, p);
  runFieldRule(rig.ctx, Field::mediaStatus, p);
  runFieldRule(rig.ctx, Field::unitOfIssue, p);
  runFieldRule(rig.ctx, Field::demandCode, p);
  runFieldRule(rig.ctx, Field::supplementaryAddress, p);
  runFieldRule(rig.ctx, Field::signalCode, p);
  runFieldRule(rig.ctx, Field::fundCode, p);
  runFieldRule(rig.ctx, Field::projectCode, p);
  runFieldRule(rig.ctx, Field::priority, p);
  runFieldRule(rig.ctx, Field::requiredDeliveryDate, p);
  runFieldRule(rig.ctx, Field::adviceCode, p);
  runFieldRule(rig.ctx, Field::managementCode, p);
  // None of the rules called above enters the stock number, so it is set directly to give the
  // record a known text in those columns.
  rig.state.order.stockNumber = "ABCDE12345";
  // The record has its own field order, not the order of the calls: A04, RT2 and 5 come first, the
  // requisitioner only after the unit of issue. Short values are padded to their columns, as with
  // "P1 ". The serial rule is not run here, so its four columns stay blank.
  EXPECT_EQ(recordText(rig.state.order), std::string("A04RT25") + "ABCDE12345     " + "PD" +
                                             "     " + "W12ABC" + "    " + "    " + "N" + "W99XYZ" +
                                             "D" + "FX" + "   " + "P1 " + "03" + "200" + "2J" +
                                             "     " + "F");
  EXPECT_EQ(rig.console.bells(), 0);
}

// The field shows what the rule stored whenever that is not what was typed.
TEST(FieldRulesShowWhatIsStored, RequisitionerAfterF1HoldsWhatWasTyped) {
  Rig rig;
  rig.state.fileFound = true;
  rig.state.order.requisitioner = "W12ABC";
  rig.console.writeAt(at.row, at.column, "W12ABC");
  // F1 is refused, so the rule is still waiting when ESC ends it with the exception. By then AB
  // has replaced W12ABC in the order, and leaving does not bring the old value back. The four
  // columns after AB must be blanked on screen too.
  rig.console.press({"AB", f1, Key::escape});
  EXPECT_THROW(runFieldRule(rig.ctx, Field::requisitioner, at), ReturnToMainMenu);
  EXPECT_EQ(rig.state.order.requisitioner, "AB");
  EXPECT_EQ(rig.console.textAt(at.row, at.column, 6), "AB    ");
}

TEST(FieldRulesShowWhatIsStored, RequisitionerAfterARefusedKeepIsEmpty) {
  Rig rig;
  rig.state.fileFound = true;
  rig.state.order.requisitioner = "W12";
  rig.console.writeAt(at.row, at.column, "W12");
  // Three characters are too few to keep, so Enter empties the value instead. ESC is needed to get
  // out, as the rule goes on waiting for an entry.
  rig.console.press({enter, Key::escape});
  EXPECT_THROW(runFieldRule(rig.ctx, Field::requisitioner, at), ReturnToMainMenu);
  EXPECT_EQ(rig.state.order.requisitioner, "");
  EXPECT_EQ(rig.console.textAt(at.row, at.column, 6), "      ");
}

TEST(FieldRulesShowWhatIsStored, ABlankSerialShowsItsFirstNumber) {
  Rig rig;
  rig.state.defaultsMode = true;
  // Blanks are typed but 0001 is stored, so the rule has to draw the field again; otherwise the
  // screen would still show the four blanks.
  rig.console.press({"    "});
  runFieldRule(rig.ctx, Field::serial, at);
  EXPECT_EQ(rig.state.order.serial, "0001");
  EXPECT_EQ(rig.console.textAt(10, 26, 4), "0001");
}

TEST(FieldRulesShowWhatIsStored, AKeepAfterARefusedEntryShowsTheValue) {
  Rig rig;
  rig.state.fileFound = true;
  rig.state.order.unitOfIssue = "EA";
  rig.console.writeAt(at.row, at.column, "EA");
  // XY is refused without being stored, so the Enter after it still finds EA to keep. The screen
  // shows XY at that moment and has to be written over with the kept value.
  rig.console.press({"XY", enter});
  runFieldRule(rig.ctx, Field::unitOfIssue, at);
  EXPECT_EQ(rig.state.order.unitOfIssue, "EA");
  EXPECT_EQ(rig.console.textAt(at.row, at.column, 2), "EA");
  EXPECT_EQ(rig.console.bells(), 1);
}

// The order holds two separate dates, and entering one must not disturb the other. The clock is
// not set here, so the test counts on the rig starting in a leap year; in a common year 366 would
// be refused.
TEST(FieldRules, DeliveryDateLeavesTheItemDateAlone) {
  Rig rig;
  rig.state.order.julianDate = "8142";
  rig.console.press({"366"});
  runFieldRule(rig.ctx, Field::requiredDeliveryDate, at);
  EXPECT_EQ(rig.state.order.requiredDeliveryDate, "366");
  EXPECT_EQ(rig.state.order.julianDate, "8142");
}

TEST(FieldRules, EscapeLeavesTheFieldAsItWas) {
  Rig rig;
  rig.state.order.docId = "A0D";
  // Two of three characters are typed when ESC throws, so nothing has been stored yet and A0D
  // survives. The requisitioner rule behaves differently when ESC follows a refused entry.
  rig.console.press({"AC", Key::escape});
  EXPECT_THROW(runFieldRule(rig.ctx, Field::docId, at), ReturnToMainMenu);
  EXPECT_EQ(rig.state.order.docId, "A0D");
}

}  // namespace
}  // namespace quillon::testing
