#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_system.h"
#include "core/order_record.h"

namespace quillon {

struct Context;

// "MAP" + Julian date + ".ORD".
std::string orderFileName(std::string_view julianDate);
// The first seven characters of the order file's name + ".TMP".
std::string tempFileName(std::string_view orderFileName);

// The serial after `serial`: its value plus one (an empty text counts as 0),
// 0 after 9999, with four digits.
std::string nextSerial(std::string_view serial);

// The record text held by one line of an order file: the text between its
// double quotes, padded or cut to 72 columns.
std::string recordTextOfLine(std::string_view line);
// The line of an order file that holds a record: quoted text and CR LF.
std::string orderFileLine(std::string_view recordText);

// Appends one record to an order file, creating it if needed, as a line of
// its own. The line is on disk when this returns; a failed append leaves the
// file as it was and takes back only what it wrote itself.
void appendOrderRecord(Context& ctx, const std::string& fileName, const OrderRecord& record);

// Appends a new item of the order being keyed, as `appendOrderRecord` does,
// and keeps its document number unique. `lastKnown` is the file's last
// record as this copy of the program last knew it (nothing for a file it
// knew without records). When the file's last record, seen under the folder
// lock, is another one, another copy has appended meanwhile: the item then
// takes the serial after that record's serial instead of its own. The
// item's serial is the one it was saved with, and `lastKnown` its record.
void appendNewItem(Context& ctx, const std::string& fileName, OrderRecord& item,
                   std::optional<std::string>& lastKnown);

// One new item of a batch: its record text, and whether it brings a serial
// of its own (an item of an exported order, another office's card) or takes
// the next one given out.
struct BatchItem {
  std::string recordText;
  bool ownSerial = false;
};

// The items of a batch, one at a time in order; `rewind` starts them again
// from the first, for a batch appended afresh.
class BatchItems {
 public:
  virtual ~BatchItems() = default;
  // The next item; false after the last. May throw to give the batch up.
  virtual bool next(BatchItem& item) = 0;
  virtual void rewind() = 0;
};

// How the items of a batch are numbered, as the order screen numbers the
// items of an order: each item without a serial of its own takes the one
// after the record before it, the first the one after the file's last
// record; in a file that does not exist yet the first takes the start
// serial of the requisition definition.
class BatchNumbering {
 public:
  BatchNumbering(const std::optional<std::string>& fileLastRecord, bool fileExists,
                 std::string startSerial);
  // Puts the item's serial into its record text (72 columns).
  void number(BatchItem& item);
  // The serials given so far, the first and the latest; empty before any.
  const std::string& firstSerial() const { return first_; }
  const std::string& lastSerial() const { return previous_; }

 private:
  std::string previous_;
  std::string first_;
  bool before_ = true;  // no item numbered yet
  bool startsFile_;
};

// What a batch append put into the file.
struct AppendedBatch {
  int items = 0;
  std::string firstSerial;
  std::string lastSerial;
};

// Appends a batch of new items to an order file in one step under the
// folder lock, creating the file if needed, numbered by `BatchNumbering`
// from the file as it stands under the lock (so no other copy's item takes
// a serial meanwhile). Every item is in the file and flushed to the disk
// when this returns; a fault, or anything `items` throws, leaves the file as
// it was (a file the batch created is removed again), and the batch is
// written afresh on Resume. The file is written a block at a time.
AppendedBatch appendBatch(Context& ctx, const std::string& fileName, BatchItems& items,
                          const std::string& startSerial);

// Reads an order file one record at a time, in file order, a block of the
// file at a time. Memory stays the same however long the file is.
class OrderRecordReader {
 public:
  // Takes a file opened for reading, for example by `probeFile`.
  OrderRecordReader(Context& ctx, std::unique_ptr<InputFile> file);
  ~OrderRecordReader();
  OrderRecordReader(const OrderRecordReader&) = delete;
  OrderRecordReader& operator=(const OrderRecordReader&) = delete;

  // The next record text (72 characters), or nothing at the end.
  std::optional<std::string> next();
  void close();

 private:
  struct State;
  Context& ctx_;
  std::unique_ptr<State> state_;
};

// Calls `visit` with every record text of the file, in file order. Nothing
// happens when the file does not exist (`fileFound` is cleared).
void readOrderRecords(Context& ctx, const std::string& fileName,
                      const std::function<void(const std::string& recordText)>& visit);

// The record text of the file's last record, or nothing when it holds no
// record or does not exist (`fileFound` is then cleared). Only the end of
// the file is read, unless its last line is too long or too damaged to be
// seen whole there.
std::optional<std::string> lastRecord(Context& ctx, const std::string& fileName);
// The same of a file open for reading, as one step: a fault is thrown.
std::optional<std::string> lastRecordOf(InputFile& file);

// Columns 40 to 43 of the file's last record, or an empty text when it holds
// no record.
std::string lastSerial(Context& ctx, const std::string& fileName);

enum class RewriteAction { copy, replace, drop };

struct RewriteDecision {
  RewriteAction action = RewriteAction::copy;
  std::string newRecordText;  // for replace
};

// Asked for every record, with its record number from 1.
using RewriteRule = std::function<RewriteDecision(const std::string& recordText, int recordNumber)>;

// Rewrites the order file through its temporary file by the rule. The new
// file takes the old one's place in one step, so a fault at any point leaves
// either the old file or the new one. When no record is left, neither the
// order file nor the temporary file remains. No other copy of the program
// changes a file of the folder meanwhile.
void rewriteOrderFile(Context& ctx, const std::string& fileName, const RewriteRule& rule);

// An item as it was found in its order file.
struct FoundItem {
  int recordNumber = 0;
  std::string recordText;
};

// Replaces or drops an item found earlier, as `rewriteOrderFile` does. The
// file may have changed since (another copy of the program saved, edited or
// deleted items): the item is the record at its number when that still
// holds its text, otherwise the first record that holds its text. Returns
// false, and leaves the file as it is, when no record holds it any more.
bool rewriteFoundItem(Context& ctx, const std::string& fileName, const FoundItem& item,
                      const RewriteDecision& change);

// Deletes an order file; no other copy of the program changes it meanwhile.
void deleteOrderFile(Context& ctx, const std::string& fileName);

}  // namespace quillon
