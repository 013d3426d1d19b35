#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

// A damaged file can hold lines of any length; no more of a line than this
// is kept, which is far more than a record line's 76 bytes.
inline constexpr std::size_t maxLineBytes = 512;

// Whether a line holds a record: one with nothing but blanks and control
// bytes (an empty line, the end-of-file mark of old editors) holds none.
bool holdsRecord(std::string_view line);

// Puts the record text held by a line into `text`: the text between its
// double quotes (or the whole line when it has none), cut or filled with
// blanks to 72 columns, each byte as `readableByte` reads it.
void assignRecordText(std::string& text, std::string_view line);

// Splits the bytes of an order file into lines, a block at a time: the
// block is filled up behind the bytes read, and when it is full the line
// begun moves to its start. Lines end with LF, CR LF or a lone CR; only
// the first maxLineBytes of a line are kept. A trailing end-of-file mark (Ctrl-Z) holds no record
// and so reads as the end of the file.
class OrderLines {
 public:
  // Reads the next bytes into the buffer it is given and returns how many;
  // 0 at the end of the file.
  using Refill = std::function<std::size_t(char* buffer, std::size_t size)>;

  static constexpr std::size_t blockBytes = 64 * 1024;

  // The block to read a file of `fileSize` bytes with: the whole file when
  // it is short, so that a small file takes no large buffer.
  static std::size_t blockFor(std::uint64_t fileSize);

  explicit OrderLines(Refill refill, std::size_t blockSize = blockBytes);

  // The record text of the next line that holds a record, in `text`; false
  // at the end of the file.
  bool nextRecord(std::string& text);

 private:
  // The next line, valid until the next call; nothing at the end.
  std::optional<std::string_view> nextLine();
  // Reads on behind the unfinished line at the end of the block.
  void readMore();
  void keepStartOfLongLine(std::string_view part);
  // The long line, with its part from the start of the block.
  std::string_view endLongLine(std::string_view lastPart);

  Refill refill_;
  std::size_t blockSize_;
  std::unique_ptr<char[]> block_;  // filled only by reading
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool atEnd_ = false;
  // The start of a line longer than the block, while it is read.
  std::string line_;
  bool longLine_ = false;
  bool lineHandedOut_ = false;
};

}  // namespace quillon
