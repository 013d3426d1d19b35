#include "print/milstrip_item.h"

#include "files/order_record.h"

namespace quillon {

namespace {

// Line 1 moves on to line 2 once it is longer than this.
constexpr std::size_t firstLineLimit = 60;

constexpr std::string_view blankField = "BLNK";

std::string columns(std::string_view record, int first, int width) {
  return recordColumnsText(record, first, width);
}

// The field followed by "/", or "BLNK/" when the field is empty.
std::string pieceOrBlank(std::string_view record, int first, int width) {
  const std::string field = columns(record, first, width);
  return (isBlank(field) ? std::string(blankField) : field) + "/";
}

// Columns 8 up to the last non-blank one. With no non-blank column the
// search leaves the length where the previous item put it.
std::string stockNumberPiece(std::string_view record, MilstripRunState& run) {
  const std::string stock = columns(record, 8, 15);
  const auto last = stock.find_last_not_of(' ');
  if (last != std::string::npos) run.lastStockLength = static_cast<int>(last) + 1;
  return stock.substr(0, static_cast<std::size_t>(run.lastStockLength)) + "/";
}

// The required delivery date, advice code and management code part; the
// field between the advice code and the management code is always "BLNK".
std::string tail(std::string_view record) {
  const std::string rdd = columns(record, 62, 3);
  const std::string advice = columns(record, 65, 2);
  const std::string management = columns(record, 72, 1);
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

  *current += columns(record, 1, 3) + "/" + columns(record, 4, 3) + "/";
  *current += pieceOrBlank(record, 7, 1);
  *current += stockNumberPiece(record, run);
  *current += pieceOrBlank(record, 23, 2);
  appendAndWrap(columns(record, 25, 5) + "/" + columns(record, 30, 6) + "/" +
                columns(record, 36, 4) + "/" + columns(record, 40, 4) + "/");
  appendAndWrap(pieceOrBlank(record, 44, 1));
  appendAndWrap(pieceOrBlank(record, 45, 6));
  appendAndWrap(pieceOrBlank(record, 51, 1));
  const std::string fund = columns(record, 52, 2);
  // The distribution field that follows the fund code is always empty.
  appendAndWrap(isBlank(fund) ? "BLNK/BLNK/" : fund + "/BLNK/");
  appendAndWrap(pieceOrBlank(record, 57, 3));
  *current += columns(record, 60, 2);
  *current += tail(record);
  return text;
}

}  // namespace quillon
