#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/file_system.h"

namespace quillon {

struct Context;
class OrderLines;

// An order file as one print run sees it: counted once, then read from its
// first record for the sheets, through the same open file and no further
// than the bytes the count read. Items another copy appends later are not
// part of it, and a rewrite that puts a new file in its place does not
// change it, so the sheets hold the records counted.
class CountedOrderFile {
 public:
  // Takes a file opened for reading, for example by `probeFile`.
  CountedOrderFile(Context& ctx, std::unique_ptr<InputFile> file);
  ~CountedOrderFile();
  CountedOrderFile(const CountedOrderFile&) = delete;
  CountedOrderFile& operator=(const CountedOrderFile&) = delete;

  // The counting pass: gives every record text, in file order, to `visit`
  // and returns how many there are.
  int count(const std::function<void(const std::string& recordText)>& visit);
  // The records counted, one at a time from the first; nothing after the
  // last of them.
  std::optional<std::string> next();
  // The same into a text of the caller's, whose room is kept from one record
  // to the next; false after the last.
  bool next(std::string& text);
  // The records counted once more, from the first on, for another part of
  // the same output (a message carries them twice).
  void rewind();

 private:
  // Reads the file's bytes from `offset` on, up to `end`, one step each.
  std::size_t readFrom(std::uint64_t& offset, std::uint64_t end, char* buffer, std::size_t size);

  Context& ctx_;
  std::unique_ptr<InputFile> file_;
  std::uint64_t countedBytes_ = 0;
  int countedRecords_ = 0;
  // The page loop's reading, from the first record.
  std::unique_ptr<OrderLines> lines_;
  std::uint64_t offset_ = 0;
  int handedOut_ = 0;
};

}  // namespace quillon
