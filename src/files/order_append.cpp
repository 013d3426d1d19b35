// Appending one item to an order file. A try that fails takes back what it
// wrote, and only that: Resume then writes the line once, and a file the
// failed append created and nothing else wrote to is removed again.
#include <functional>
#include <optional>
#include <string>

#include "core/attempt.h"
#include "core/context.h"
#include "files/folder_lock.h"
#include "files/order_file.h"

namespace quillon {

namespace {

constexpr char endOfFileMark = '\x1A';

// What one try writes: the bytes, and the file's length before them.
struct AppendPlan {
  std::uint64_t start = 0;
  std::string bytes;
};

// The bytes of the file from `from` to `to`, read through an open of its own.
std::string bytesBetween(FileSystem& files, const std::string& fileName, std::uint64_t from,
                         std::uint64_t to) {
  std::string bytes(static_cast<std::size_t>(to - from), '\0');
  const auto file = files.openForReading(fileName);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const std::size_t part = file->readAt(from + got, bytes.data() + got, bytes.size() - got);
    if (part == 0) break;
    got += part;
  }
  bytes.resize(got);
  return bytes;
}

// The item's line as a line of its own: a trailing end-of-file mark is cut
// off (the item would stand behind it, out of its columns) and a last line
// without its line end gets one (the item would run on from it).
AppendPlan planAppend(FileSystem& files, const std::string& fileName, OutputFile& file,
                      const std::string& line) {
  std::uint64_t size = file.size();
  std::string last;
  while (size > 0) {
    last = bytesBetween(files, fileName, size - 1, size);
    if (last != std::string(1, endOfFileMark)) break;
    file.truncate(--size);
    last.clear();
  }
  const char* lineEnd = last.empty() || last == "\n" ? "" : last == "\r" ? "\n" : "\r\n";
  return {size, lineEnd + line};
}

// Whether the bytes past the plan's start are a beginning of its bytes:
// then they were written by this append and nothing else.
bool onlyOwnBytesPastStart(FileSystem& files, const std::string& fileName, OutputFile& file,
                           const AppendPlan& plan) {
  const std::uint64_t size = file.size();
  if (size < plan.start || size - plan.start > plan.bytes.size()) return false;
  if (size == plan.start) return true;
  const std::string written = bytesBetween(files, fileName, plan.start, size);
  return plan.bytes.compare(0, written.size(), written) == 0;
}

// Cuts off what an earlier try of this append left behind. Anything else
// past the start (the file replaced, another copy's item) is left alone.
void cutBackOwnBytes(FileSystem& files, const std::string& fileName, OutputFile& file,
                     const AppendPlan& plan) {
  if (file.size() > plan.start && onlyOwnBytesPastStart(files, fileName, file, plan)) {
    file.truncate(plan.start);
  }
}

// After a failed try: a file this append created that holds nothing but
// its own bytes is removed, so that no empty order file stays behind;
// otherwise its bytes are cut off. Should that fail too, the next try cuts
// them before it writes.
void takeBackFailedTry(FileSystem& files, const std::string& fileName, OutputFile& file,
                       const AppendPlan& plan, bool createdHere) {
  try {
    if (createdHere && plan.start == 0 && onlyOwnBytesPastStart(files, fileName, file, plan)) {
      files.remove(fileName);
      return;
    }
    cutBackOwnBytes(files, fileName, file, plan);
    file.sync();
  } catch (const Failure&) {
  }
}

// Appends the line that `lineFor` makes, asked under the folder lock once
// the file is open and what an earlier try left is cut off, so that it sees
// the file as no other copy can change it until the line is written.
void appendLine(Context& ctx, const std::string& fileName,
                const std::function<std::string()>& lineFor) {
  std::optional<AppendPlan> plan;  // of the latest try that planned
  bool createdHere = false;
  attempt(ctx, [&] {
    // Another copy appending or rewriting the file at the same time would
    // lose this line or its own.
    const auto lock = lockFolderFor(ctx.files, "appending to", fileName);
    const auto file = ctx.files.openForAppending(fileName);
    createdHere = createdHere || file->created();
    if (plan) cutBackOwnBytes(ctx.files, fileName, *file, *plan);
    plan = planAppend(ctx.files, fileName, *file, lineFor());
    try {
      file->write(plan->bytes);
      file->sync();
      file->close();
    } catch (const Failure&) {
      takeBackFailedTry(ctx.files, fileName, *file, *plan, createdHere);
      throw;
    }
  });
}

constexpr std::size_t batchBlockBytes = 64 * 1024;

// After a failed batch, under the lock it held throughout: every byte past
// the start is the batch's own.
void takeBackBatch(FileSystem& files, const std::string& fileName, OutputFile& file,
                   std::uint64_t start, bool createdHere) {
  try {
    if (createdHere && start == 0) {
      files.remove(fileName);
      return;
    }
    file.truncate(start);
    file.sync();
  } catch (const Failure&) {
  }
}

}  // namespace

BatchNumbering::BatchNumbering(const std::optional<std::string>& fileLastRecord, bool fileExists,
                               std::string startSerial)
    : previous_(fileLastRecord ? field(*fileLastRecord, Field::serial) : std::string()),
      startsFile_(!fileExists) {
  if (startsFile_) previous_ = std::move(startSerial);
}

void BatchNumbering::number(BatchItem& item) {
  item.recordText.resize(recordLength, ' ');
  const RecordColumn& serial = columnOf(Field::serial);
  const auto at = static_cast<std::size_t>(serial.firstColumn - 1);
  const auto width = static_cast<std::size_t>(serial.width);
  if (item.ownSerial) {
    previous_ = item.recordText.substr(at, width);
  } else {
    // The first item of a new file takes the start serial as it is.
    if (!(before_ && startsFile_)) previous_ = nextSerial(previous_);
    std::string given = previous_;
    given.resize(width, ' ');
    item.recordText.replace(at, width, given);
  }
  if (before_) first_ = previous_;
  before_ = false;
}

AppendedBatch appendBatch(Context& ctx, const std::string& fileName, BatchItems& items,
                          const std::string& startSerial) {
  AppendedBatch appended;
  attempt(ctx, [&] {
    appended = {};
    const auto lock = lockFolderFor(ctx.files, "appending to", fileName);
    const auto file = ctx.files.openForAppending(fileName);
    const bool createdHere = file->created();
    std::uint64_t start = file->size();
    try {
      // What stands at the end is ended first, as for a single item.
      AppendPlan plan = planAppend(ctx.files, fileName, *file, {});
      start = plan.start;
      const auto last =
          createdHere ? std::nullopt : lastRecordOf(*ctx.files.openForReading(fileName));
      BatchNumbering numbering(last, !createdHere, startSerial);
      std::string block = std::move(plan.bytes);
      block.reserve(batchBlockBytes + 2 * (recordLength + 4));
      items.rewind();
      BatchItem item;
      while (items.next(item)) {
        numbering.number(item);
        block += orderFileLine(item.recordText);
        ++appended.items;
        if (block.size() >= batchBlockBytes) {
          file->write(block);
          block.clear();
        }
      }
      file->write(block);
      file->sync();
      file->close();
      appended.firstSerial = numbering.firstSerial();
      appended.lastSerial = numbering.lastSerial();
    } catch (...) {
      takeBackBatch(ctx.files, fileName, *file, start, createdHere);
      throw;
    }
  });
  return appended;
}

void appendOrderRecord(Context& ctx, const std::string& fileName, const OrderRecord& record) {
  const std::string line = orderFileLine(recordText(record));
  appendLine(ctx, fileName, [&] { return line; });
}

void appendNewItem(Context& ctx, const std::string& fileName, OrderRecord& item,
                   std::optional<std::string>& lastKnown) {
  OrderRecord numbered = item;
  appendLine(ctx, fileName, [&] {
    numbered = item;
    // An append always leaves its item last: a last record that this copy
    // does not know is another copy's item, which may have this serial.
    const auto last = lastRecordOf(*ctx.files.openForReading(fileName));
    if (last && last != lastKnown) numbered.serial = nextSerial(field(*last, Field::serial));
    return orderFileLine(recordText(numbered));
  });
  item.serial = numbered.serial;
  lastKnown = recordTextOfLine(recordText(numbered));
}

}  // namespace quillon
