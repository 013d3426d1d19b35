#include "print/milstrip_item.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/order_record.h"

namespace quillon {

namespace {

// Line 1 moves on to line 2 once it is longer than this.
constexpr std::size_t firstLineLimit = 60;

constexpr std::string_view blankField = "BLNK";

// The columns of a field in a record text of full length.
std::string_view columnsOf(std::string_view record, Field which) {
  const RecordColumn& column = columnOf(which);
  return record.substr(static_cast<std::size_t>(column.firstColumn - 1),
                       static_cast<std::size_t>(column.width));
}

// The item being written: the pieces go to line 1 until it is too long,
// then to line 2 for the rest of the item. Pieces are appended in place, so
// texts whose room is kept from the item before take no new memory.
class ItemWriter {
 public:
  ItemWriter(std::string_view record, MilstripText& text)
      : record_(record), text_(text), current_(&text.line1) {}

  void put(std::string_view piece) { *current_ += piece; }
  void putField(Field which) { put(columnsOf(record_, which)); }
  // The field followed by "/", or "BLNK/" when the field is empty.
  void putFieldOrBlank(Field which) {
    const std::string_view value = columnsOf(record_, which);
    put(isBlank(value) ? blankField : value);
    put("/");
  }
  // After each of these pieces an overlong first line hands over to line 2.
  void wrapIfLong() {
    if (current_ == &text_.line1 && text_.line1.size() > firstLineLimit) current_ = &text_.line2;
  }

 private:
  std::string_view record_;
  MilstripText& text_;
  std::string* current_;
};

// Columns 8 up to the last non-blank one. With no non-blank column the
// search leaves the length where the previous item put it.
std::string_view stockNumberPiece(std::string_view record, MilstripRunState& run) {
  const std::string_view stock = columnsOf(record, Field::stockNumber);
  const auto last = stock.find_last_not_of(' ');
  if (last != std::string_view::npos) run.lastStockLength = static_cast<int>(last) + 1;
  return stock.substr(0, static_cast<std::size_t>(run.lastStockLength));
}

// The required delivery date, advice code and management code part; the
// field between the advice code and the management code is always "BLNK".
void putTail(ItemWriter& item, std::string_view record) {
  const std::string_view rdd = columnsOf(record, Field::requiredDeliveryDate);
  const std::string_view advice = columnsOf(record, Field::adviceCode);
  const std::string_view management = columnsOf(record, Field::managementCode);
  const bool hasRdd = !isBlank(rdd);
  const bool hasAdvice = !isBlank(advice);
  const bool hasManagement = !isBlank(management);
  if (hasRdd || hasAdvice || hasManagement) {
    item.put("/");
    item.put(hasRdd ? rdd : blankField);
    if (hasAdvice || hasManagement) {
      item.put("/");
      item.put(hasAdvice ? advice : blankField);
    }
    if (hasManagement) {
      item.put("/BLNK/");
      item.put(management);
    }
  }
  item.put(".");
}

void putCounter(std::string& line, int counter) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), counter).ptr;
  line.append(digits.data(), end);
  line += ".  ";
}

}  // namespace

MilstripText formatMilstripItem(std::string_view record, MilstripRunState& run) {
  MilstripText text;
  formatMilstripItem(record, run, text);
  return text;
}

void formatMilstripItem(std::string_view recordText, MilstripRunState& run, MilstripText& text) {
  // A record text shorter than the card counts as filled with blanks.
  std::array<char, recordLength> padded{};
  std::string_view record = recordText;
  if (record.size() < recordLength) {
    std::fill(std::copy(record.begin(), record.end(), padded.begin()), padded.end(), ' ');
    record = std::string_view(padded.data(), padded.size());
  }
  ++run.itemCounter;
  text.line1.clear();
  text.line2.clear();
  putCounter(text.line1, run.itemCounter);
  ItemWriter item(record, text);

  item.putField(Field::docId);
  item.put("/");
  item.putField(Field::routingId);
  item.put("/");
  item.putFieldOrBlank(Field::mediaStatus);
  item.put(stockNumberPiece(record, run));
  item.put("/");
  item.putFieldOrBlank(Field::unitOfIssue);
  for (const Field asItStands :
       {Field::quantity, Field::requisitioner, Field::julianDate, Field::serial}) {
    item.putField(asItStands);
    item.put("/");
  }
  item.wrapIfLong();
  for (const Field optional : {Field::demandCode, Field::supplementaryAddress, Field::signalCode}) {
    item.putFieldOrBlank(optional);
    item.wrapIfLong();
  }
  // The distribution field that follows the fund code is always empty.
  item.putFieldOrBlank(Field::fundCode);
  item.put("BLNK/");
  item.wrapIfLong();
  item.putFieldOrBlank(Field::projectCode);
  item.wrapIfLong();
  item.putField(Field::priority);
  putTail(item, record);
}

}  // namespace quillon
