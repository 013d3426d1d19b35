#include "print/milstrip_item.h"

#include "core/order_record.h"

namespace quillon {

namespace {

// Line 1 moves on to line 2 once it is longer than this.
constexpr std::size_t firstLineLimit = 60;

constexpr std::string_view blankField = "BLNK";

// The field followed by "/", or "BLNK/" when the field is empty.
std::string pieceOrBlank(std::string_view record, Field which) {
  const std::string value = field(record, which);
  return (isBlank(value) ? std::string(blankField) : value) + "/";
}

// Columns 8 up to the last non-blank one. With no non-blank column the
// search leaves the length where the previous item put it.
std::string stockNumberPiece(std::string_view record, MilstripRunState& run) {
  const std::string stock = field(record, Field::stockNumber);
  const auto last = stock.find_last_not_of(' ');
  if (last != std::string::npos) run.lastStockLength = static_cast<int>(last) + 1;
  return stock.substr(0, static_cast<std::size_t>(run.lastStockLength)) + "/";
}

// The required delivery date, advice code and management code part; the
// field between the advice code and the management code is always "BLNK".
std::string tail(std::string_view record) {
  const std::string rdd = field(record, Field::requiredDeliveryDate);
  const std::string advice = field(record, Field::adviceCode);
  const std::string management = field(record, Field::managementCode);
  const bool hasRdd = !isBlank(rdd);
  const bool hasAdvice = !isBlank(advice);
  const bool hasManagement = !isBlank(management);
  if (!hasRdd && !hasAdvice && !hasManagement) return ".";
  std::string text = "/" + (hasRdd ? rdd : std::string(blankField));
  if (hasAdvice || hasManagement) text += "/" + (hasAdvice ? advice : std::string(blankField));
  if (hasManagement) text += "/BLNK/" + management;
  return text + ".";
}

}  // namespace

MilstripText formatMilstripItem(std::string_view record, MilstripRunState& run) {
  ++run.itemCounter;
  MilstripText text;
  text.line1 = std::to_string(run.itemCounter) + ".  ";
  std::string* current = &text.line1;

  // After each of these pieces an overlong first line hands over to line 2,
  // for the rest of the item.
  const auto appendAndWrap = [&](const std::string& piece) {
    *current += piece;
    if (current == &text.line1 && text.line1.size() > firstLineLimit) current = &text.line2;
  };

  *current += field(record, Field::docId) + "/" + field(record, Field::routingId) + "/";
  *current += pieceOrBlank(record, Field::mediaStatus);
  *current += stockNumberPiece(record, run);
  *current += pieceOrBlank(record, Field::unitOfIssue);
  appendAndWrap(field(record, Field::quantity) + "/" + field(record, Field::requisitioner) + "/" +
                field(record, Field::julianDate) + "/" + field(record, Field::serial) + "/");
  appendAndWrap(pieceOrBlank(record, Field::demandCode));
  appendAndWrap(pieceOrBlank(record, Field::supplementaryAddress));
  appendAndWrap(pieceOrBlank(record, Field::signalCode));
  const std::string fund = field(record, Field::fundCode);
  // The distribution field that follows the fund code is always empty.
  appendAndWrap(isBlank(fund) ? "BLNK/BLNK/" : fund + "/BLNK/");
  appendAndWrap(pieceOrBlank(record, Field::projectCode));
  *current += field(record, Field::priority);
  *current += tail(record);
  return text;
}

}  // namespace quillon
