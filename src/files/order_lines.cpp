#include "files/order_lines.h"

#include <algorithm>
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

}  // namespace

bool holdsRecord(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F;
  });
}

void assignRecordText(std::string& text, std::string_view line) {
  std::string_view inside = line;
  const std::size_t start = line.find_first_not_of(' ');
  if (start != std::string_view::npos && line[start] == '"') {
    inside = line.substr(start + 1);
    inside = inside.substr(0, inside.find('"'));
  }
  inside = inside.substr(0, std::min(inside.size(), recordLength));
  text.assign(recordLength, ' ');
  std::transform(inside.begin(), inside.end(), text.begin(), readableByte);
}

OrderLines::OrderLines(Refill refill) : refill_(std::move(refill)), block_(blockBytes) {}

bool OrderLines::nextRecord(std::string& text) {
  while (const auto line = nextLine()) {
    if (!holdsRecord(*line)) continue;
    assignRecordText(text, *line);
    return true;
  }
  return false;
}

void OrderLines::keepPart(std::string_view part) {
  carried_.append(part.substr(0, std::min(part.size(), maxLineBytes - carried_.size())));
  carrying_ = true;
}

std::optional<std::string_view> OrderLines::nextLine() {
  for (;;) {
    if (position_ == filled_) {
      if (atEnd_) {
        if (!carrying_) return std::nullopt;
        // The last line has no line end.
        carrying_ = false;
        line_ = std::exchange(carried_, {});
        return line_;
      }
      filled_ = refill_(block_.data(), block_.size());
      position_ = 0;
      atEnd_ = filled_ == 0;
      continue;
    }
    const char* start = block_.data() + position_;
    const std::size_t left = filled_ - position_;
    const char* end = findLineEnd(start, left);
    if (end == nullptr) {
      keepPart({start, left});
      position_ = filled_;
      continue;
    }
    const auto length = static_cast<std::size_t>(end - start);
    position_ += length + 1;
    // CR LF is one line end when both are in the block; a LF in the next
    // block ends an empty line, which holds no record.
    if (*end == '\r' && position_ < filled_ && block_[position_] == '\n') ++position_;
    if (!carrying_) return std::string_view(start, std::min(length, maxLineBytes));
    keepPart({start, length});
    carrying_ = false;
    line_ = std::exchange(carried_, {});
    return line_;
  }
}

}  // namespace quillon
