// The last record of an order file, found from the end of the file: the
// whole file is read only when its end does not show the last record whole
// (a very long or damaged last line).
#include <array>
#include <optional>
#include <string_view>

#include "core/attempt.h"
#include "core/context.h"
#include "files/order_file.h"
#include "files/order_lines.h"

namespace quillon {

namespace {

// Far more than the last line of any sound file.
constexpr std::size_t tailBytes = 4096;
constexpr char endOfFileMark = '\x1A';

// What the end of the file tells about its last record.
struct TailAnswer {
  bool decided = false;               // false: the whole file must be read
  std::optional<std::string> record;  // none: the file holds no record
};

// The last `tailBytes` of the file, read from where they begin.
std::string readTail(InputFile& file, std::uint64_t& tailStart) {
  const std::uint64_t size = file.size();
  tailStart = size > tailBytes ? size - tailBytes : 0;
  std::string tail(static_cast<std::size_t>(size - tailStart), '\0');
  std::size_t got = 0;
  // One read even of an empty file, so that what is no plain file is
  // refused as it is by every other read.
  do {
    const std::size_t part = file.readAt(tailStart + got, tail.data() + got, tail.size() - got);
    if (part == 0) break;
    got += part;
  } while (got < tail.size());
  tail.resize(got);
  return tail;
}

// The lines of the tail from the last one back; a line counts only when
// its start is in the tail, that is when a line end stands before it or
// the tail is the whole file.
TailAnswer lastRecordOf(std::string_view tail, bool wholeFile) {
  while (!tail.empty() && tail.back() == endOfFileMark) tail.remove_suffix(1);
  std::size_t end = tail.size();
  for (;;) {
    const std::size_t lineEnd =
        end == 0 ? std::string_view::npos : tail.find_last_of("\r\n", end - 1);
    if (lineEnd == std::string_view::npos && !wholeFile) return {};
    const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    const std::string_view line = tail.substr(start, std::min(end - start, maxLineBytes));
    if (holdsRecord(line)) return {true, recordTextOfLine(line)};
    if (lineEnd == std::string_view::npos) return {true, std::nullopt};
    end = lineEnd;
  }
}

}  // namespace

std::optional<std::string> lastRecordOf(InputFile& file) {
  std::uint64_t tailStart = 0;
  const std::string tail = readTail(file, tailStart);
  TailAnswer answer = lastRecordOf(tail, tailStart == 0);
  if (answer.decided) return std::move(answer.record);
  // From the first byte on, by offset, so that the step can be run again.
  std::uint64_t offset = 0;
  OrderLines lines(
      [&](char* buffer, std::size_t size) {
        const std::size_t got = file.readAt(offset, buffer, size);
        offset += got;
        return got;
      },
      OrderLines::blockFor(file.size()));
  std::optional<std::string> last;
  std::string text;
  while (lines.nextRecord(text)) last = text;
  return last;
}

std::optional<std::string> lastRecord(Context& ctx, const std::string& fileName) {
  std::unique_ptr<InputFile> file = probeFile(ctx, fileName);
  if (!file) return std::nullopt;
  return attempt(ctx, [&] { return lastRecordOf(*file); });
}

std::string lastSerial(Context& ctx, const std::string& fileName) {
  const auto last = lastRecord(ctx, fileName);
  return last ? field(*last, Field::serial) : std::string();
}

}  // namespace quillon
