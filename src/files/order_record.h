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

inline constexpr std::size_t recordLength = 72;

// Where a field stands in the 72-column record text.
struct RecordColumn {
  std::string OrderRecord::*field;
  int firstColumn;  // counted from 1
  int width;
};

// The card layout. Columns 54-56 and 67-71 belong to no field and are blank.
inline const std::array<RecordColumn, 18> recordColumns{{
    {&OrderRecord::docId, 1, 3},
    {&OrderRecord::routingId, 4, 3},
    {&OrderRecord::mediaStatus, 7, 1},
    {&OrderRecord::stockNumber, 8, 15},
    {&OrderRecord::unitOfIssue, 23, 2},
    {&OrderRecord::quantity, 25, 5},
    {&OrderRecord::requisitioner, 30, 6},
    {&OrderRecord::julianDate, 36, 4},
    {&OrderRecord::serial, 40, 4},
    {&OrderRecord::demandCode, 44, 1},
    {&OrderRecord::supplementaryAddress, 45, 6},
    {&OrderRecord::signalCode, 51, 1},
    {&OrderRecord::fundCode, 52, 2},
    {&OrderRecord::projectCode, 57, 3},
    {&OrderRecord::priority, 60, 2},
    {&OrderRecord::requiredDeliveryDate, 62, 3},
    {&OrderRecord::adviceCode, 65, 2},
    {&OrderRecord::managementCode, 72, 1},
}};

// The 72-character card image of a record.
std::string recordText(const OrderRecord& record);
// A record with each field taken from its columns, full width. A text
// shorter than 72 characters counts as filled with blanks.
OrderRecord recordFromText(std::string_view text);
// Columns `first` to `first + width - 1` of a record text, blanks where the
// text is shorter.
std::string recordColumnsText(std::string_view text, int first, int width);

// Whether a text is empty or holds only blanks.
bool isBlank(std::string_view text);

}  // namespace quillon
