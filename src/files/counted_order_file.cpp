#include "files/counted_order_file.h"

#include <algorithm>
#include <limits>

#include "core/attempt.h"
#include "core/context.h"
#include "files/order_lines.h"

namespace quillon {

CountedOrderFile::CountedOrderFile(Context& ctx, std::unique_ptr<InputFile> file)
    : ctx_(ctx), file_(std::move(file)) {}

CountedOrderFile::~CountedOrderFile() = default;

std::size_t CountedOrderFile::readFrom(std::uint64_t& offset, std::uint64_t end, char* buffer,
                                       std::size_t size) {
  if (offset >= end) return 0;
  const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(size, end - offset));
  // Read by offset, so that Resume reads the same bytes again.
  const std::size_t got = attempt(ctx_, [&] { return file_->readAt(offset, buffer, part); });
  offset += got;
  return got;
}

int CountedOrderFile::count(const std::function<void(const std::string& recordText)>& visit) {
  std::uint64_t offset = 0;
  const std::uint64_t size = attempt(ctx_, [&] { return file_->size(); });
  // To the end of the file as it is while it is read.
  constexpr auto toTheEnd = std::numeric_limits<std::uint64_t>::max();
  OrderLines lines(
      [&](char* buffer, std::size_t part) { return readFrom(offset, toTheEnd, buffer, part); },
      OrderLines::blockFor(size));
  int records = 0;
  std::string text;
  while (lines.nextRecord(text)) {
    ++records;
    if (visit) visit(text);
  }
  countedBytes_ = offset;
  countedRecords_ = records;
  return records;
}

std::optional<std::string> CountedOrderFile::next() {
  std::string text;
  if (!next(text)) return std::nullopt;
  return text;
}

bool CountedOrderFile::next(std::string& text) {
  if (handedOut_ >= countedRecords_) return false;
  if (!lines_) {
    lines_ = std::make_unique<OrderLines>(
        [this](char* buffer, std::size_t part) {
          return readFrom(offset_, countedBytes_, buffer, part);
        },
        OrderLines::blockFor(countedBytes_));
  }
  if (!lines_->nextRecord(text)) return false;
  ++handedOut_;
  return true;
}

void CountedOrderFile::rewind() {
  lines_.reset();
  offset_ = 0;
  handedOut_ = 0;
}

}  // namespace quillon
