#include "files/order_lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/order_record.h"
#include "files/readable_byte.h"

namespace quillon {

namespace {

// The first CR or LF among `size` bytes, or nullptr. The bytes are searched
// a stretch at a time, so a file of lone CRs or lone LFs is not searched to
// its end for the other one at every line.
const char* findLineEnd(const char* bytes, std::size_t size) {
  constexpr std::size_t stretch = 256;
  while (size > 0) {
    const std::size_t length = std::min(size, stretch);
    const auto* lineFeed = static_cast<const char*>(std::memchr(bytes, '\n', length));
    const std::size_t before = lineFeed ? static_cast<std::size_t>(lineFeed - bytes) : length;
    if (const auto* cr = std::memchr(bytes, '\r', before)) return static_cast<const char*>(cr);
    if (lineFeed) return lineFeed;
    bytes += length;
    size -= length;
  }
  return nullptr;
}

// readableByte for every byte value, looked up rather than worked out for
// each byte of each record.
constexpr std::array<char, 256> readableBytes = [] {
  std::array<char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[static_cast<std::size_t>(byte)] = readableByte(static_cast<char>(byte));
  }
  return table;
}();

}  // namespace

bool holdsRecord(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F;
  });
}

void assignRecordText(std::string& text, std::string_view line) {
  std::string_view inside = line;
  // An end-of-file mark before the quote is where an older append found the
  // end of the file; the record after it keeps its columns.
  const std::size_t start = line.find_first_not_of(" \x1A");
  if (start != std::string_view::npos && line[start] == '"') {
    inside = line.substr(start + 1);
    inside = inside.substr(0, inside.find('"'));
  }
  const std::size_t length = std::min(inside.size(), recordLength);
  text.assign(recordLength, ' ');
  char* out = text.data();
  const char* in = inside.data();
  // Nearly every record holds nothing to read as a blank: one look over it
  // (which the compiler does many bytes at a time) and it is copied whole.
  unsigned unreadable = 0;
  for (std::size_t at = 0; at < length; ++at) {
    const unsigned byte = static_cast<unsigned char>(in[at]);
    unreadable += static_cast<unsigned>(byte < 0x20) | static_cast<unsigned>(byte == 0x7F) |
                  static_cast<unsigned>(byte == '"');
  }
  if (unreadable == 0) {
    std::copy_n(in, length, out);
    return;
  }
  for (std::size_t at = 0; at < length; ++at) {
    out[at] = readableBytes[static_cast<unsigned char>(in[at])];
  }
}

std::size_t OrderLines::blockFor(std::uint64_t fileSize) {
  // One byte more than the file, so that the read after it finds the end.
  constexpr std::size_t smallest = 256;
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(fileSize + 1, smallest, blockBytes));
}

OrderLines::OrderLines(Refill refill, std::size_t blockSize)
    : refill_(std::move(refill)),
      blockSize_(blockSize),
      block_(std::make_unique_for_overwrite<char[]>(blockSize)) {}

bool OrderLines::nextRecord(std::string& text) {
  while (const auto line = nextLine()) {
    if (!holdsRecord(*line)) continue;
    assignRecordText(text, *line);
    return true;
  }
  return false;
}

void OrderLines::keepStartOfLongLine(std::string_view part) {
  line_.append(part.substr(0, std::min(part.size(), maxLineBytes - line_.size())));
  longLine_ = true;
}

std::string_view OrderLines::endLongLine(std::string_view lastPart) {
  keepStartOfLongLine(lastPart);
  longLine_ = false;
  lineHandedOut_ = true;
  return line_;
}

std::optional<std::string_view> OrderLines::nextLine() {
  if (std::exchange(lineHandedOut_, false)) line_.clear();
  for (;;) {
    const char* start = block_.get() + position_;
    const std::size_t left = filled_ - position_;
    if (const char* end = findLineEnd(start, left)) {
      const auto length = static_cast<std::size_t>(end - start);
      position_ += length + 1;
      // CR LF is one line end when both have been read; a LF read later
      // ends an empty line, which holds no record.
      if (*end == '\r' && position_ < filled_ && block_[position_] == '\n') ++position_;
      if (longLine_) return endLongLine({start, length});
      return std::string_view(start, std::min(length, maxLineBytes));
    }
    if (atEnd_) {
      // The last line has no line end.
      position_ = filled_;
      if (longLine_) return endLongLine({start, left});
      if (left == 0) return std::nullopt;
      return std::string_view(start, std::min(left, maxLineBytes));
    }
    readMore();
  }
}

void OrderLines::readMore() {
  if (filled_ == blockSize_) {
    if (position_ > 0) {
      // The line begun moves to the start of the block, to be read on.
      filled_ -= position_;
      std::memmove(block_.get(), block_.get() + position_, filled_);
      position_ = 0;
    } else {
      // A line longer than the block: its start is kept, the rest dropped.
      keepStartOfLongLine({block_.get(), filled_});
      filled_ = 0;
    }
  }
  const std::size_t got = refill_(block_.get() + filled_, blockSize_ - filled_);
  atEnd_ = got == 0;
  filled_ += got;
}

}  // namespace quillon
