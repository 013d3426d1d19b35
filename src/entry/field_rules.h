#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/order_record.h"
#include "files/julian_date.h"
#include "ui/field_editor.h"

namespace quillon {

// Where a field's first character stands on the screen that runs its rule.
struct FieldPosition {
  int row = 1;
  int column = 1;
};

// The rules of the fifteen defaultable fields. Each writes the field's help
// lines, lets the operator type the field (keeping is allowed while
// `fileFound` is set), refuses a wrong entry with the bell, stores an
// accepted one in the working record and hands back the editor's flags:
// `fieldForward` false after F1, `fieldEntered` false when the value shown
// was kept. `defaultsMode` lets a blank entry empty `docId`, `routingId` and
// `priority`.

// Runs the rule of one of the fifteen defaultable fields with its field at a
// position; the serial places its field itself, at row 10, column 26 of the
// defaults screen.
FieldResult runFieldRule(Context& ctx, Field field, FieldPosition at);

// What a rule's check reads besides the entry: which screen it serves, and
// today's date (the required delivery date is a day of the current year).
struct RuleSettings {
  bool defaultsMode = false;
  JulianToday today;
};

// What a check made of an entry: whether it passes, and what the field then
// holds (the entry as typed, the empty value of a blank entry, "0001" of a
// blank serial).
struct FieldVerdict {
  bool accepted = false;
  std::string value;
};

// The check of a rule, without its screen: the verdict on an entry of one of
// the fifteen defaultable fields as the field editor hands it over (capitals,
// at most the field's width, at least its minimum length unless empty). A
// keep and F1 are the screen's; the requisitioner's value is the entry even
// when it is refused. The screens and the command line both ask this.
FieldVerdict checkFieldEntry(Field field, std::string_view entry, const RuleSettings& settings);

// Whether RETURN on the empty field keeps the value shown: for every rule
// but the requisitioner's, which keeps only a value of six characters.
bool ruleKeeps(Field field, std::string_view value);

// A rule's help lines for rows 22 to 24 (an empty text where it has fewer),
// the explanation of every refusal.
const std::array<std::string_view, 3>& fieldRuleHelp(Field field);
// The fewest characters the field editor lets RETURN end the rule's field with.
int fieldRuleMinLength(Field field);

}  // namespace quillon
