#include "command_line/item_spool.h"

#include "command_line/told_waits.h"
#include "core/order_record.h"

namespace quillon {

namespace {

// An item is its record text and one character for its serial.
constexpr std::size_t itemBytes = recordLength + 1;
constexpr std::size_t itemsPerBlock = 64 * 1024 / itemBytes;
constexpr char ownSerial = 'S';
constexpr char givenSerial = 'N';

}  // namespace

ItemSpool::ItemSpool(std::unique_ptr<ScratchFile> file) : file_(std::move(file)) {
  block_.reserve(itemsPerBlock * itemBytes);
}

void ItemSpool::add(const BatchItem& item) {
  block_.append(item.recordText, 0, recordLength);
  block_.append(recordLength - std::min(recordLength, item.recordText.size()), ' ');
  block_ += item.ownSerial ? ownSerial : givenSerial;
  ++count_;
  if (block_.size() >= itemsPerBlock * itemBytes) flush();
}

void ItemSpool::flush() {
  if (block_.empty()) return;
  file_->writeAt(written_, block_);
  written_ += block_.size();
  block_.clear();
}

bool ItemSpool::next(BatchItem& item) {
  stopIfSignalled();
  if (!reading_) rewind();
  if (readAt_ + itemBytes > block_.size()) {
    readFrom_ += block_.size();
    if (readFrom_ >= written_) return false;
    block_.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(itemsPerBlock * itemBytes, written_ - readFrom_)));
    std::size_t got = 0;
    while (got < block_.size()) {
      const std::size_t part =
          file_->readAt(readFrom_ + got, block_.data() + got, block_.size() - got);
      if (part == 0) break;
      got += part;
    }
    block_.resize(got - got % itemBytes);
    readAt_ = 0;
    if (block_.empty()) return false;
  }
  item.recordText.assign(block_, readAt_, recordLength);
  item.ownSerial = block_[readAt_ + recordLength] == ownSerial;
  readAt_ += itemBytes;
  return true;
}

void ItemSpool::rewind() {
  // The block holds items still to be written until the first reading.
  if (!reading_) flush();
  reading_ = true;
  block_.clear();
  readFrom_ = 0;
  readAt_ = 0;
}

}  // namespace quillon
