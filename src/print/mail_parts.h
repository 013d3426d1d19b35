#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/mail_message.h"
#include "print/milstrip_item.h"

namespace quillon {

// What a mail order tells of its order file, gathered while it is counted.
struct OrderSummary {
  int items = 0;
  long long totalQuantity = 0;
  std::string requisitioner;  // of the first record
  bool eightBit = false;      // whether a record holds bytes outside ASCII

  void add(std::string_view recordText);
};

// "1 item", "10 items".
std::string itemCount(int items);
// "Requisitions MAP8142.ORD from W12ABC: 10 items".
std::string mailSubject(const std::string& orderFileName, const OrderSummary& summary);
// The text's first line: "Order file MAP8142.ORD: 10 items, total quantity 150".
std::string summaryLine(const std::string& orderFileName, const OrderSummary& summary);
// The card images' attachment: the order file's name with ".TXT", "MAP8142.TXT".
std::string cardImagesName(const std::string& orderFileName);

// Puts the next record of the order into the text; false after the last.
using NextRecord = std::function<bool(std::string& recordText)>;

// Content made a block at a time from lines: whatever the lines are, a read
// takes the bytes of as many lines as fill it and keeps the rest for the
// next read.
class LineContent : public PartContent {
 public:
  std::size_t read(char* buffer, std::size_t size) override;

 protected:
  // Appends the next lines, each ending with LF, to `text`; false when
  // there are none left.
  virtual bool addLines(std::string& text) = 0;

 private:
  std::string pending_;
  std::size_t taken_ = 0;  // of `pending_`, the bytes read already
  bool atEnd_ = false;
};

// The text of a mail order: the summary line, an empty line, then every
// record as its numbered MILSTRIP text of one or two lines, numbered from 1.
// A byte outside ASCII (`eightBit`: the order holds some) shows as "?", so
// that the text stays 7-bit.
class MilstripContent : public LineContent {
 public:
  MilstripContent(std::string summaryLine, NextRecord next, bool eightBit = false)
      : summaryLine_(std::move(summaryLine)), next_(std::move(next)), eightBit_(eightBit) {}

 protected:
  bool addLines(std::string& text) override;

 private:
  std::string summaryLine_;
  bool summaryGiven_ = false;
  NextRecord next_;
  bool eightBit_;
  std::string record_;
  MilstripRunState run_;
  MilstripText item_;
};

// The card images: every record text of the order, 72 characters, one a
// line, as the file holds it.
class CardImageContent : public LineContent {
 public:
  explicit CardImageContent(NextRecord next) : next_(std::move(next)) {}

 protected:
  bool addLines(std::string& text) override;

 private:
  NextRecord next_;
  std::string record_;
};

}  // namespace quillon
