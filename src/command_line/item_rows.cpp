#include "command_line/item_rows.h"

#include <algorithm>

#include "command_line/column_names.h"
#include "entry/item_checks.h"
#include "files/digits.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

constexpr std::string_view serialReason = "four digits, or none for the next serial";
constexpr std::string_view blankColumnsReason = "columns that no field occupies are always blank";
constexpr std::string_view cardWidthReason = "a card image has 72 columns";

// Help lines run on: their columns of blanks become commas, and a line that
// does not end with a colon is closed by a semicolon.
std::string oneLine(const std::array<std::string_view, 3>& help) {
  std::string line;
  for (const std::string_view row : help) {
    std::string_view text = row.substr(0, row.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    if (!line.empty()) line += line.back() == ':' ? " " : "; ";
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t gap = text.find("  ", at);
      line.append(text.substr(at, gap - at));
      if (gap == std::string_view::npos) break;
      line += ", ";
      at = text.find_first_not_of(' ', gap);
    }
  }
  return line;
}

void refuse(CheckedItem& checked, Field field, std::string_view value) {
  checked.refusals.push_back(
      {std::string(nameOf(field)), std::string(value), refusalReason(field)});
}

// The stored value of an entry typed into a field, or nothing when the
// order screen refuses it.
std::optional<std::string> typedInto(const ItemStart& start, Field field, std::string_view text) {
  std::optional<std::string> entry = typedEntry(text, widthOf(field), orderScreenMinLength(field));
  // RETURN on the empty field keeps no stock number or quantity of a new
  // item here: both are required of every row.
  if (!entry || entry->empty()) return std::nullopt;
  // Spreadsheets drop leading zeros; a clerk types them.
  if (field == Field::quantity && !entry->empty() && allDigits(*entry)) {
    entry->insert(0, static_cast<std::size_t>(widthOf(field)) - entry->size(), '0');
  }
  const FieldVerdict verdict = checkOrderScreenEntry(field, *entry, start.settings);
  if (!verdict.accepted) return std::nullopt;
  return verdict.value;
}

// A field left out: what the order screen does with the value it shows,
// keeping it, or passing the field by.
std::optional<std::string> leftOut(const ItemStart& start, Field field) {
  const std::string& shown = quillon::field(start.shown, field);
  const auto entry = std::find_if(fieldDefaultEntries.begin(), fieldDefaultEntries.end(),
                                  [&](const FieldDefaultEntry& e) { return e.field == field; });
  if (entry != fieldDefaultEntries.end() && start.jumpOver.at(defaultEntryIndex(field)) == 1) {
    return shown;
  }
  const FieldVerdict verdict = keepOnOrderScreen(field, shown, start.settings);
  if (!verdict.accepted) return std::nullopt;
  return verdict.value;
}

// Takes one value into the item: a serial kept or left to be given out, a
// date or another field as typed.
void takeValue(const ItemStart& start, CheckedItem& checked, OrderRecord& record, Field which,
               std::string_view text) {
  if (which == Field::serial) {
    checked.item.ownSerial = !isBlank(text);
    if (checked.item.ownSerial && !(text.size() == 4 && allDigits(text))) {
      checked.refusals.push_back({"serial", std::string(text), std::string(serialReason)});
    }
    field(record, which) = checked.item.ownSerial ? std::string(text) : std::string();
    return;
  }
  if (const auto stored = typedInto(start, which, text)) {
    field(record, which) = *stored;
  } else {
    refuse(checked, which, text);
  }
}

std::string cellsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

}  // namespace

std::string refusalReason(Field field) {
  return oneLine(orderScreenHelp(field));
}

ItemStart itemStart(const std::optional<RequisitionDefinition>& definition,
                    const JulianToday& today) {
  ItemStart start;
  if (definition) {
    applyDefaultValues(*definition, start.shown);
    start.jumpOver = definition->jumpOver;
  }
  start.shown.julianDate = today.text;
  start.settings = RuleSettings{false, today};
  return start;
}

ImportColumns importColumns(std::span<const std::string> headings, std::vector<Refusal>& refusals) {
  ImportColumns columns;
  for (const std::string& heading : headings) {
    const std::optional<Field> named = fieldNamed(heading);
    if (!named && !isPlaceColumn(heading)) {
      refusals.push_back({"column", heading, "not a field of the order record"});
    } else if (named && columns.given[static_cast<std::size_t>(*named)]) {
      refusals.push_back({"column", heading, "names a field a column before it names"});
    } else if (named) {
      columns.given[static_cast<std::size_t>(*named)] = true;
    }
    columns.fieldOfCell.push_back(named);
  }
  for (const Field required : {Field::stockNumber, Field::quantity}) {
    if (!columns.given[static_cast<std::size_t>(required)]) {
      refusals.push_back(
          {"column", std::string(nameOf(required)), "required, and not in the heading"});
    }
  }
  return columns;
}

CheckedItem checkRow(const ItemStart& start, const ImportColumns& columns,
                     std::span<const std::string> cells) {
  CheckedItem checked;
  if (cells.size() != columns.fieldOfCell.size()) {
    checked.refusals.push_back({"row", cellsText(cells.size()),
                                "the heading names " + cellsText(columns.fieldOfCell.size())});
    return checked;
  }
  OrderRecord record = start.shown;
  record.serial.clear();
  for (const auto& column : columnNames) {
    const Field which = column.field;
    if (columns.given[static_cast<std::size_t>(which)] || which == Field::serial ||
        which == Field::julianDate) {
      continue;
    }
    if (const auto kept = leftOut(start, which)) {
      field(record, which) = *kept;
    } else {
      refuse(checked, which, field(start.shown, which));
    }
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& which = columns.fieldOfCell[i];
    if (!which) continue;
    const std::string& cell = cells[i];
    if (cell.empty() && *which == Field::julianDate) continue;  // today's
    // An empty cell is an empty field, as blanks across the field type it.
    const std::string blankEntry(static_cast<std::size_t>(widthOf(*which)), ' ');
    const bool typedAsBlanks = cell.empty() && *which != Field::stockNumber &&
                               *which != Field::quantity && *which != Field::serial;
    takeValue(start, checked, record, *which, typedAsBlanks ? std::string_view(blankEntry) : cell);
  }
  checked.item.recordText = recordText(record);
  return checked;
}

CheckedItem checkCard(const ItemStart& start, std::string_view card) {
  CheckedItem checked;
  if (card.size() > recordLength) {
    checked.refusals.push_back({"card", std::string(card), std::string(cardWidthReason)});
    return checked;
  }
  const std::string text = std::string(card) + std::string(recordLength - card.size(), ' ');
  OrderRecord record;
  for (const auto& column : columnNames) {
    std::string value = field(text, column.field);
    // A date of one to three digits fills the first columns of its four.
    if (column.field == Field::julianDate) value.erase(value.find_last_not_of(' ') + 1);
    takeValue(start, checked, record, column.field, value);
  }
  for (const auto& [first, last] : {std::pair{54, 56}, std::pair{67, 71}}) {
    const std::string_view unused = std::string_view(text).substr(first - 1, last - first + 1);
    if (!isBlank(unused)) {
      checked.refusals.push_back({"columns " + std::to_string(first) + "-" + std::to_string(last),
                                  std::string(unused), std::string(blankColumnsReason)});
    }
  }
  checked.item.recordText = recordText(record);
  return checked;
}

}  // namespace quillon
