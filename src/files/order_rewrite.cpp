// Rewriting an order file through its temporary file: read in blocks, the
// rule asked for every record, the new file written in blocks, flushed once
// and renamed over the old one. The whole rewrite is one step under the
// folder lock, so it works from the file as it is while no other copy can
// change it, and Resume starts it again from the file as it is then.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "core/attempt.h"
#include "core/context.h"
#include "files/folder_lock.h"
#include "files/order_file.h"
#include "files/order_lines.h"

namespace quillon {

namespace {

// Gathers the temporary file's lines and writes them a block at a time.
class BlockWriter {
 public:
  // `expectedSize`: about what the file will hold, so a small file takes
  // no large buffer.
  BlockWriter(OutputFile& file, std::uint64_t expectedSize) : file_(file) {
    block_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expectedSize, blockSize)) +
                   recordLength + 4);
  }

  void addLine(std::string_view recordText) {
    block_ += '"';
    block_ += recordText;
    block_ += "\"\r\n";
    if (block_.size() >= blockSize) writeBlock();
  }
  // Writes the rest and flushes the file to the disk.
  void finish() {
    writeBlock();
    file_.sync();
    file_.close();
  }

 private:
  static constexpr std::size_t blockSize = 64 * 1024;

  void writeBlock() {
    if (block_.empty()) return;
    file_.write(block_);
    block_.clear();
  }

  OutputFile& file_;
  std::string block_;
};

// Writes the temporary file from the order file by the rule; the number of
// records it holds.
int writeTemporaryFile(FileSystem& files, const std::string& fileName, const std::string& tempName,
                       const RewriteRule& rule) {
  const auto order = files.openForReading(fileName);
  const std::uint64_t size = order->size();
  OrderLines lines([&](char* buffer, std::size_t part) { return order->read(buffer, part); },
                   OrderLines::blockFor(size));
  const auto temp = files.openForWriting(tempName);
  BlockWriter writer(*temp, size);
  int recordNumber = 0;
  int written = 0;
  std::string text;
  while (lines.nextRecord(text)) {
    const RewriteDecision decision = rule(text, ++recordNumber);
    if (decision.action == RewriteAction::drop) continue;
    if (decision.action == RewriteAction::replace) {
      writer.addLine(recordTextOfLine(decision.newRecordText));
    } else {
      writer.addLine(text);
    }
    ++written;
  }
  writer.finish();
  return written;
}

// Whether the file may still be there: only "no such file" tells that it
// is gone; any other fault of the look leaves it possible.
bool mayStillExist(FileSystem& files, const std::string& name) {
  try {
    files.openForReading(name);
    return true;
  } catch (const Failure& failure) {
    return failure.number() != errors::fileNotFound;
  }
}

// Puts the temporary file in the order file's place; when no record is
// left, neither file remains. `done` tells whether the order file has its
// new content, as it has after a fault reported once the rename or the
// removal is made (the folder failed to flush).
void putInPlace(FileSystem& files, const std::string& fileName, const std::string& tempName,
                int recordsLeft, bool& done) {
  if (recordsLeft == 0) {
    files.remove(tempName);
    try {
      files.remove(fileName);
    } catch (const Failure&) {
      done = !mayStillExist(files, fileName);
      throw;
    }
    done = true;
    return;
  }
  try {
    files.rename(tempName, fileName);
  } catch (const Failure&) {
    // The rename may have taken place before the folder failed to flush.
    done = !mayStillExist(files, tempName);
    throw;
  }
  done = true;
}

// What a pass of a rewrite makes of the file: the number of records its
// temporary file holds, or nothing when the rewrite is given up.
using RewritePass = std::function<std::optional<int>(FileSystem&, const std::string& tempName)>;

// Runs a rewrite as one step under the folder lock; returns whether the
// file was rewritten (false also for a missing file).
bool runRewrite(Context& ctx, const std::string& fileName, const RewritePass& pass) {
  const std::string tempName = tempFileName(fileName);
  // Set once the order file has its new content; a fault reported after that
  // point (the folder could not be flushed) must not run the rule again.
  bool done = false;
  attempt(ctx, [&] {
    // Resume after the rename: what is left is the flush of the folder.
    if (done) {
      ctx.files.flushFolder();
      return;
    }
    const auto lock = lockFolderFor(ctx.files, "rewriting", fileName);
    const std::optional<int> recordsLeft = pass(ctx.files, tempName);
    if (!recordsLeft) {
      ctx.files.remove(tempName);
      return;
    }
    putInPlace(ctx.files, fileName, tempName, *recordsLeft, done);
  });
  return done;
}

// Finds an item again where it was found, by its record text: the record
// at its number when that record still holds the text, otherwise the first
// record that holds it. Records before the number that hold the text are
// passed over at first; when the record at the number turns out not to
// hold it, the first of them is the item, and a second pass changes it.
class ItemLocator {
 public:
  ItemLocator(const FoundItem& item, RewriteDecision change)
      : item_(item), change_(std::move(change)) {}

  RewriteDecision decide(const std::string& text, int number) {
    if (changedAt_ != 0 || text != item_.recordText) return {};
    if (number < item_.recordNumber) {
      if (earlierCopy_ == 0) earlierCopy_ = number;
      return {};
    }
    if (number > item_.recordNumber && earlierCopy_ != 0) return {};
    changedAt_ = number;
    return change_;
  }
  bool changed() const { return changedAt_ != 0; }
  // The record to change in a second pass, 0 for none.
  int earlierCopy() const { return changed() ? 0 : earlierCopy_; }

 private:
  const FoundItem& item_;
  RewriteDecision change_;
  int changedAt_ = 0;
  int earlierCopy_ = 0;
};

}  // namespace

void rewriteOrderFile(Context& ctx, const std::string& fileName, const RewriteRule& rule) {
  runRewrite(ctx, fileName, [&](FileSystem& files, const std::string& tempName) {
    return std::optional<int>(writeTemporaryFile(files, fileName, tempName, rule));
  });
}

bool rewriteFoundItem(Context& ctx, const std::string& fileName, const FoundItem& item,
                      const RewriteDecision& change) {
  return runRewrite(
      ctx, fileName, [&](FileSystem& files, const std::string& tempName) -> std::optional<int> {
        ItemLocator locator(item, change);
        const int left = writeTemporaryFile(
            files, fileName, tempName,
            [&](const std::string& text, int number) { return locator.decide(text, number); });
        if (locator.changed()) return left;
        const int copy = locator.earlierCopy();
        if (copy == 0) return std::nullopt;  // the item is gone
        return writeTemporaryFile(files, fileName, tempName, [&](const std::string&, int number) {
          return number == copy ? change : RewriteDecision{};
        });
      });
}

}  // namespace quillon
