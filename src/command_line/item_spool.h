#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/scratch_file.h"
#include "files/order_file.h"

namespace quillon {

// The items an import has checked, kept in a scratch file until all its
// rows are checked and then read back for the append, a block at a time:
// however many there are, only a block of them is in memory. A stop signal
// while they are read back gives the batch up.
class ItemSpool : public BatchItems {
 public:
  explicit ItemSpool(std::unique_ptr<ScratchFile> file);

  void add(const BatchItem& item);
  int count() const { return count_; }

  bool next(BatchItem& item) override;
  void rewind() override;

 private:
  // Puts the block of items added into the file.
  void flush();

  std::unique_ptr<ScratchFile> file_;
  std::string block_;
  std::uint64_t written_ = 0;
  std::uint64_t readFrom_ = 0;  // the file's offset of the block read
  std::size_t readAt_ = 0;      // within the block read
  int count_ = 0;
  bool reading_ = false;  // the items are added before, and read from then on
};

}  // namespace quillon
