#pragma once

#include <ostream>
#include <string>

namespace quillon {

// The output of a command that writes much (an export), gathered in a
// block and written a block at a time. A write that fails ends the command
// with error 57 ("writing standard output").
class BlockOutput {
 public:
  static constexpr std::size_t blockBytes = 64 * 1024;

  explicit BlockOutput(std::ostream& out) : out_(out) { block_.reserve(blockBytes + 4096); }
  ~BlockOutput() = default;
  BlockOutput(const BlockOutput&) = delete;
  BlockOutput& operator=(const BlockOutput&) = delete;

  // The block to append to; `written` hands it on once it is full.
  std::string& block() { return block_; }
  void written() {
    if (block_.size() >= blockBytes) flush();
  }
  // Hands on what is gathered and flushes the stream.
  void finish();

 private:
  void flush();

  std::ostream& out_;
  std::string block_;
};

}  // namespace quillon
