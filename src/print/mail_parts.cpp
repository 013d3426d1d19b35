#include "print/mail_parts.h"

#include <algorithm>
#include <cstring>

#include "core/order_record.h"

namespace quillon {

namespace {

// Lines are made in runs of about this many bytes, enough for several
// reads of GMime's.
constexpr std::size_t linesAtOnce = 16 * 1024;

bool isOutsideAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

void addLine(std::string& text, const std::string& line, bool eightBit) {
  const std::size_t start = text.size();
  text += line;
  if (eightBit) {
    std::replace_if(text.begin() + static_cast<long>(start), text.end(), isOutsideAscii, '?');
  }
  text += '\n';
}

}  // namespace

void OrderSummary::add(std::string_view recordText) {
  if (items == 0) requisitioner = field(recordText, Field::requisitioner);
  ++items;
  totalQuantity += quantityOf(recordText);
  eightBit = eightBit || std::any_of(recordText.begin(), recordText.end(), isOutsideAscii);
}

std::string itemCount(int items) {
  return std::to_string(items) + (items == 1 ? " item" : " items");
}

std::string mailSubject(const std::string& orderFileName, const OrderSummary& summary) {
  return "Requisitions " + orderFileName + " from " + summary.requisitioner + ": " +
         itemCount(summary.items);
}

std::string summaryLine(const std::string& orderFileName, const OrderSummary& summary) {
  return "Order file " + orderFileName + ": " + itemCount(summary.items) + ", total quantity " +
         std::to_string(summary.totalQuantity);
}

std::string cardImagesName(const std::string& orderFileName) {
  const std::size_t dot = orderFileName.rfind('.');
  return orderFileName.substr(0, dot) + ".TXT";
}

std::size_t LineContent::read(char* buffer, std::size_t size) {
  if (taken_ == pending_.size()) {
    pending_.clear();
    taken_ = 0;
    while (!atEnd_ && pending_.size() < std::max(size, linesAtOnce)) atEnd_ = !addLines(pending_);
  }
  const std::size_t count = std::min(size, pending_.size() - taken_);
  std::memcpy(buffer, pending_.data() + taken_, count);
  taken_ += count;
  return count;
}

bool MilstripContent::addLines(std::string& text) {
  if (!summaryGiven_) {
    summaryGiven_ = true;
    addLine(text, summaryLine_, eightBit_);
    text += '\n';
    return true;
  }
  if (!next_(record_)) return false;
  formatMilstripItem(record_, run_, item_);
  addLine(text, item_.line1, eightBit_);
  if (!item_.line2.empty()) addLine(text, item_.line2, eightBit_);
  return true;
}

bool CardImageContent::addLines(std::string& text) {
  if (!next_(record_)) return false;
  text += record_;
  text += '\n';
  return true;
}

}  // namespace quillon
