#include "entry/field_rules.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "files/digits.h"
#include "files/julian_date.h"
#include "ui/console.h"

namespace quillon {

namespace {

// How a rule runs: the common course, or one of the two departures that
// change its steps rather than its check.
enum class Course {
  common,
  // The entry replaces the value before the check; a keep only when the
  // value is six characters long; F1 and blank entries are not special.
  requisitioner,
  // An entry that is not exactly as wide as the field is refused before the
  // blank entry is looked at.
  fullWidthFirst,
};

// The test an entry must pass to become the field's value.
enum class Check {
  oneOfCodes,      // one of the rule's codes
  fullWidth,       // any characters, as many as the field is wide
  anything,        // never refused
  serialNumber,    // four digits, 0001 to 9999
  priorityNumber,  // two digits, 01 to 15
  deliveryDay,     // three digits, a day of the current year
};

// What an entry of blanks across the whole field does.
enum class BlankEntry {
  blankClears,                // the operator's way to clear an optional field
  blankClearsInDefaultsMode,  // refused on the order screen: the field is required there
  blankStartsSerial,          // the serial starts at "0001"
};

// What an empty entry does; it reaches a rule only when keeping is not
// allowed and the minimum length is 0.
enum class EmptyEntry { emptyClears, emptyRefused };

constexpr int noOwnPosition = 0;

struct FieldRule {
  Field field;
  std::array<std::string_view, 3> help;  // rows 22 to 24
  int minLen;
  Check check;
  std::array<std::string_view, 8> codes;  // for Check::oneOfCodes; unused places are empty
  BlankEntry blank;
  EmptyEntry empty;
  Course course = Course::common;
  FieldPosition ownPosition{noOwnPosition, noOwnPosition};
};

using enum Check;
using enum BlankEntry;
using enum EmptyEntry;

// One row per defaultable field, in the order of the requisition definition.
const std::array<FieldRule, 15> fieldRules{{
    {Field::requisitioner,
     {"Required entry, fixed length", "Enter your DoD or ZEB-assigned Activity Address Code", ""},
     0,
     fullWidth,
     {},
     blankClears,
     emptyRefused,
     Course::requisitioner},
    {Field::docId,
     {"Required entry, fixed length, enter one of the following codes only:",
      "A0D - CONUS shipment    A04 - OCONUS shipment   AC1 - Cancellation",
      "AF1 or AT1 - Request for Supply Status (see XREF0042)"},
     3,
     oneOfCodes,
     {"A0D", "A04", "AC1", "AF1", "AT1"},
     blankClearsInDefaultsMode,
     emptyRefused},
    {Field::routingId,
     {"Required entry, fixed length, enter one of the following codes only:",
      "RT1 - ZEB Central Office                 RT2 - ZEB Office Pacific",
      "RT3 - ZEB Office Europe                  RT4 - Theater Map Depot"},
     3,
     oneOfCodes,
     {"RT1", "RT2", "RT3", "RT4"},
     blankClearsInDefaultsMode,
     emptyRefused},
    {Field::mediaStatus,
     {"Optional entry, fixed length, enter one of the following codes:",
      "0 - No additional status required     3 - Additional status to requisitioner",
      "5 - Additional status to supplementary address"},
     0,
     oneOfCodes,
     {"0", "3", "5"},
     blankClears,
     emptyClears},
    {Field::unitOfIssue,
     {"Optional entry, fixed length",
      "EA - Each (default)           PD - Pads (Manuevering Boards and Plotting Charts)",
      "HD - Hundreds (for chart correction cards)"},
     0,
     oneOfCodes,
     {"EA", "PD", "HD"},
     blankClears,
     emptyRefused},
    {Field::serial,
     {"Optional Entry, variable length, range 0001-9999, pad with zeroes",
      "If left blank the first serial number will be 0001, however when you generate",
      "more than one order a day you may want to change this number"},
     4,
     serialNumber,
     {},
     blankStartsSerial,
     emptyRefused,
     Course::common,
     {10, 26}},
    {Field::demandCode,
     {"Optional entry, alphabetic field",
      "R - Demand is Recurring                N - Non-recurring (one time need)", ""},
     0,
     oneOfCodes,
     {"R", "N"},
     blankClears,
     emptyClears},
    {Field::supplementaryAddress,
     {"Optional entry, fixed length, alphanumeric field",
      "If order is to be shipped or billed to another address, enter DoD or ZEB",
      "Activity Address Code for shipping or billing"},
     0,
     fullWidth,
     {},
     blankClears,
     emptyRefused},
    {Field::signalCode,
     {"Optional Entry if no Supplementary Address, alphanumeric field",
      "DoD and USCG: D - Ship to Requisitioner  M-Ship to Supplementary Address",
      "Non-DoD Activities: Valid Ship/Bill Codes are A,B,C,J,K,L (see XREF0042)"},
     0,
     oneOfCodes,
     {"D", "M", "A", "B", "C", "J", "K", "L"},
     blankClears,
     emptyClears},
    {Field::fundCode,
     {"Optional Entry, fixed length, alphanumeric field",
      "DoD and USCG - NS                      Other US Government - RS",
      "Foreign Exchange - FX                  Foreign Military Sales - MS"},
     0,
     oneOfCodes,
     {"NS", "RS", "FX", "MS"},
     blankClears,
     emptyRefused},
    {Field::projectCode,
     {"Optional entry, variable length, alphanumeric field",
      "User defined unclassified code which identified requisition to a specific",
      "exercise or special requirement"},
     0,
     anything,
     {},
     blankClears,
     emptyClears},
    {Field::priority,
     {"Required Entry, Fixed Length",
      "Enter Priority Designator (see XREF0042) 01-15 (Non-DoD use 15)",
      "Priorities 01-05 should normally be avoided without specific authorization"},
     0,
     priorityNumber,
     {},
     blankClearsInDefaultsMode,
     emptyRefused,
     Course::fullWidthFirst},
    {Field::requiredDeliveryDate,
     {"Optional Entry, Fixed Length, Numeric Field",
      "Enter the Julian Date if required for delivery by a given date",
      "Example: Enter 120 for April 30"},
     0,
     deliveryDay,
     {},
     blankClears,
     emptyRefused},
    {Field::adviceCode,
     {"Optional Entry, Fixed Length",
      "2B - Do Not Substitute         2C - Cancel amount not available by Delivery Date",
      "2J - Do Not Substitute or Backorder  2T - Delivery full qty by RDD or cancel"},
     0,
     oneOfCodes,
     {"2B", "2C", "2J", "2T"},
     blankClears,
     emptyRefused},
    {Field::managementCode,
     {"Optional Entry, Fixed Length",
      "Enter F if you required folded topographic maps and hydrographic charts",
      "Note: this record will appear in MILSTRIP format if AUTODIN format used"},
     0,
     oneOfCodes,
     {"F"},
     blankClears,
     emptyClears},
}};

bool passes(const FieldRule& rule, std::string_view entry, const RuleSettings& settings) {
  const auto width = static_cast<std::size_t>(widthOf(rule.field));
  switch (rule.check) {
    case oneOfCodes:
      return !entry.empty() &&
             std::find(rule.codes.begin(), rule.codes.end(), entry) != rule.codes.end();
    case fullWidth:
      return entry.size() == width;
    case anything:
      return true;
    case serialNumber:
      return entry.size() == 4 && allDigits(entry) && digitsValue(entry) >= 1;
    case priorityNumber: {
      if (entry.size() != 2 || !allDigits(entry)) return false;
      const int number = digitsValue(entry);
      return number >= 1 && number <= 15;
    }
    case deliveryDay: {
      // A day of the current year: the leap year is judged the way the
      // order date is, on the last two digits of the year.
      if (entry.size() != 3 || !allDigits(entry)) return false;
      const JulianToday& today = settings.today;
      const std::string date = std::to_string(today.yearDigit) + std::string(entry);
      return !checkJulianDate(date, today.year2, today.yearDigit);
    }
  }
  return false;
}

bool isBlankEntry(std::string_view entry, int width) {
  return static_cast<int>(entry.size()) == width && isBlank(entry);
}

const FieldRule& ruleOf(Field field) {
  const auto rule = std::find_if(fieldRules.begin(), fieldRules.end(),
                                 [&](const FieldRule& r) { return r.field == field; });
  if (rule == fieldRules.end()) throw std::logic_error("no field rule for this field");
  return *rule;
}

// The check of the common course, steps 5 and 6, with the refusal of an
// entry that is not as wide as the field where the rule makes it first.
FieldVerdict checkCommonEntry(const FieldRule& rule, std::string_view entry,
                              const RuleSettings& settings) {
  const FieldVerdict refused{false, {}};
  if (rule.course == Course::fullWidthFirst &&
      static_cast<int>(entry.size()) != widthOf(rule.field)) {
    return refused;
  }
  if (isBlankEntry(entry, widthOf(rule.field))) {
    if (rule.blank == blankStartsSerial) return {true, "0001"};
    if (rule.blank == blankClears || settings.defaultsMode) return {true, {}};
  }
  if (entry.empty() && rule.empty == emptyClears) return {true, {}};
  if (passes(rule, entry, settings)) return {true, std::string(entry)};
  return refused;
}

RuleSettings settingsOf(Context& ctx) {
  return RuleSettings{ctx.state.defaultsMode, julianToday(ctx.clock)};
}

// The field shows what it holds, filled with blanks across its width: after a
// keep, and wherever the rule stored something other than what was typed
// (F1 drops the typing, a blank serial starts at "0001").
void showStoredValue(Console& console, FieldPosition at, const std::string& value, int width) {
  std::string shown = value.substr(0, static_cast<std::size_t>(width));
  shown.resize(static_cast<std::size_t>(width), ' ');
  console.writeAt(at.row, at.column, shown);
}

FieldInput inputFor(const Context& ctx, const FieldRule& rule, FieldPosition at) {
  return FieldInput{at.row, at.column, widthOf(rule.field), rule.minLen, ctx.state.fileFound};
}

FieldResult runRequisitionerCourse(Context& ctx, const FieldRule& rule, FieldPosition at) {
  std::string& value = field(ctx.state.order, rule.field);
  showHelpLines(ctx.console, rule.help);
  for (;;) {
    const FieldResult result = editField(ctx.console, inputFor(ctx, rule, at));
    const bool kept = !result.fieldEntered && ruleKeeps(rule.field, value);
    // Whatever was typed, also before F1 or nothing at all, is the value now.
    if (!kept) value = result.fieldText;
    showStoredValue(ctx.console, at, value, widthOf(rule.field));
    if (kept || checkFieldEntry(rule.field, value, settingsOf(ctx)).accepted) return result;
    ctx.console.beep();
  }
}

FieldResult runCommonSteps(Context& ctx, const FieldRule& rule, FieldPosition at) {
  std::string& value = field(ctx.state.order, rule.field);
  for (;;) {
    const FieldResult result = editField(ctx.console, inputFor(ctx, rule, at));
    if (!result.fieldEntered) return result;
    if (!result.fieldForward) return result;
    const FieldVerdict verdict = checkCommonEntry(rule, result.fieldText, settingsOf(ctx));
    if (verdict.accepted) {
      value = verdict.value;
      return result;
    }
    ctx.console.beep();
  }
}

FieldResult runCommonCourse(Context& ctx, const FieldRule& rule, FieldPosition at) {
  showHelpLines(ctx.console, rule.help);
  const FieldResult result = runCommonSteps(ctx, rule, at);
  showStoredValue(ctx.console, at, field(ctx.state.order, rule.field), widthOf(rule.field));
  return result;
}

}  // namespace

FieldVerdict checkFieldEntry(Field field, std::string_view entry, const RuleSettings& settings) {
  const FieldRule& rule = ruleOf(field);
  if (rule.course == Course::requisitioner) {
    return {passes(rule, entry, settings), std::string(entry)};
  }
  return checkCommonEntry(rule, entry, settings);
}

bool ruleKeeps(Field field, std::string_view value) {
  // A shorter requisitioner is no code at all: the keep counts as an empty
  // entry.
  return ruleOf(field).course != Course::requisitioner ||
         static_cast<int>(value.size()) == widthOf(field);
}

const std::array<std::string_view, 3>& fieldRuleHelp(Field field) {
  return ruleOf(field).help;
}

int fieldRuleMinLength(Field field) {
  return ruleOf(field).minLen;
}

FieldResult runFieldRule(Context& ctx, Field field, FieldPosition at) {
  const FieldRule& rule = ruleOf(field);
  if (rule.ownPosition.row != noOwnPosition) at = rule.ownPosition;
  if (rule.course == Course::requisitioner) return runRequisitionerCourse(ctx, rule, at);
  return runCommonCourse(ctx, rule, at);
}

}  // namespace quillon
