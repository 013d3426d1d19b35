#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/order_record.h"
#include "core/program_state.h"
#include "entry/field_rules.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"

namespace quillon {

// The rows of an import taken as the order screen takes an item it is
// typed, in create mode: each value is what a clerk would type into the
// field, and goes through the order screen's own check of that field. A row
// that a clerk could not have typed is refused, with the help lines of the
// field at fault as the reason. On purpose, one difference: a quantity of
// one to five digits is filled with zeros to five, as spreadsheets drop
// them.

// Why one value of a row is refused: `FIELD "VALUE": REASON`.
struct Refusal {
  std::string field;  // the field's name, or what else is at fault ("column", "card")
  std::string value;  // as the input gave it
  std::string reason;
};

// A row checked: the new item, or why it is refused.
struct CheckedItem {
  BatchItem item;
  std::vector<Refusal> refusals;
  bool accepted() const { return refusals.empty(); }
};

// What the order screen shows for a new item before anything is typed: the
// requisition definition's values (none without the file), today's date,
// and the jump-over flags.
struct ItemStart {
  OrderRecord shown;
  JumpOverFlags jumpOver{};
  RuleSettings settings;
};
ItemStart itemStart(const std::optional<RequisitionDefinition>& definition,
                    const JulianToday& today);

// The columns of a CSV file, by its heading row: the field of each cell (or
// none, for export's `file` and `record`) and which fields are given.
struct ImportColumns {
  std::vector<std::optional<Field>> fieldOfCell;
  std::array<bool, recordColumns.size()> given{};
};
// Headings that name no field, or one twice, and a missing stock number or
// quantity are refused.
ImportColumns importColumns(std::span<const std::string> headings, std::vector<Refusal>& refusals);

// A row of cells. A field whose column is left out is the value shown,
// kept as RETURN keeps it (a jump-over field as it is); an empty cell is an
// empty field, typed as a blank entry; an empty date is today's and an
// empty serial the next one given out. A serial given is kept.
CheckedItem checkRow(const ItemStart& start, const ImportColumns& columns,
                     std::span<const std::string> cells);

// A card image of 72 columns, each field typed as its columns show it (a
// date without the blanks after it); the columns no field occupies must be
// blank, and a card of blank serial columns takes the next serial.
CheckedItem checkCard(const ItemStart& start, std::string_view card);

// The reason of a refusal in a field: its help lines on one line.
std::string refusalReason(Field field);

}  // namespace quillon
