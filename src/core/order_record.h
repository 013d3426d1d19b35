#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

// One requisition item: the eighteen fields of a MILSTRIP card. Fields hold
// what was typed or read (a field read back from a file is full width, with
// its trailing blanks); the record text pads them to their columns.
struct OrderRecord {
  std::string docId;
  std::string routingId;
  std::string mediaStatus;
  std::string stockNumber;
  std::string unitOfIssue;
  std::string quantity;
  std::string requisitioner;
  std::string julianDate;
  std::string serial;
  std::string demandCode;
  std::string supplementaryAddress;
  std::string signalCode;
  std::string fundCode;
  std::string projectCode;
  std::string priority;
  std::string requiredDeliveryDate;
  std::string adviceCode;
  std::string managementCode;

  friend bool operator==(const OrderRecord&, const OrderRecord&) = default;
};

// The eighteen fields by name, in card order.
enum class Field {
  docId,
  routingId,
  mediaStatus,
  stockNumber,
  unitOfIssue,
  quantity,
  requisitioner,
  julianDate,
  serial,
  demandCode,
  supplementaryAddress,
  signalCode,
  fundCode,
  projectCode,
  priority,
  requiredDeliveryDate,
  adviceCode,
  managementCode,
};

inline constexpr std::size_t recordLength = 72;

// Where a field stands in the 72-column record text.
struct RecordColumn {
  Field field;
  std::string OrderRecord::*member;
  int firstColumn;  // counted from 1
  int width;
};

// The card layout, in the order of `Field`: the one place where a field's
// columns and width are written. Columns 54-56 and 67-71 belong to no field
// and are blank.
inline constexpr std::array<RecordColumn, 18> recordColumns{{
    {Field::docId, &OrderRecord::docId, 1, 3},
    {Field::routingId, &OrderRecord::routingId, 4, 3},
    {Field::mediaStatus, &OrderRecord::mediaStatus, 7, 1},
    {Field::stockNumber, &OrderRecord::stockNumber, 8, 15},
    {Field::unitOfIssue, &OrderRecord::unitOfIssue, 23, 2},
    {Field::quantity, &OrderRecord::quantity, 25, 5},
    {Field::requisitioner, &OrderRecord::requisitioner, 30, 6},
    {Field::julianDate, &OrderRecord::julianDate, 36, 4},
    {Field::serial, &OrderRecord::serial, 40, 4},
    {Field::demandCode, &OrderRecord::demandCode, 44, 1},
    {Field::supplementaryAddress, &OrderRecord::supplementaryAddress, 45, 6},
    {Field::signalCode, &OrderRecord::signalCode, 51, 1},
    {Field::fundCode, &OrderRecord::fundCode, 52, 2},
    {Field::projectCode, &OrderRecord::projectCode, 57, 3},
    {Field::priority, &OrderRecord::priority, 60, 2},
    {Field::requiredDeliveryDate, &OrderRecord::requiredDeliveryDate, 62, 3},
    {Field::adviceCode, &OrderRecord::adviceCode, 65, 2},
    {Field::managementCode, &OrderRecord::managementCode, 72, 1},
}};

constexpr const RecordColumn& columnOf(Field field) {
  return recordColumns[static_cast<std::size_t>(field)];
}

// How many characters a field takes.
constexpr int widthOf(Field field) {
  return columnOf(field).width;
}

// A field of a record in memory.
inline std::string& field(OrderRecord& record, Field which) {
  return record.*columnOf(which).member;
}
inline const std::string& field(const OrderRecord& record, Field which) {
  return record.*columnOf(which).member;
}

// The 72-character card image of a record.
std::string recordText(const OrderRecord& record);
// A record with each field taken from its columns, full width. A text
// shorter than 72 characters counts as filled with blanks.
OrderRecord recordFromText(std::string_view text);
// A field of a record text: its columns, blanks where the text is shorter.
std::string field(std::string_view recordText, Field which);
// The numeric value of a record text's quantity columns, 0 when they hold
// no number.
long long quantityOf(std::string_view recordText);

// Whether a text is empty or holds only blanks.
bool isBlank(std::string_view text);

}  // namespace quillon
