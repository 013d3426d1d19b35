// A batch of new items appended to an order file in one step: numbered as
// the order screen numbers an order's items, and either all in the file or
// none of them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "files/order_file.h"
#include "support/failure_recorder.h"
#include "support/order_fixtures.h"
#include "support/rig.h"

namespace quillon::testing {
namespace {

// Items from a list, which a test may make throw at one of them.
class ListedItems : public BatchItems {
 public:
  explicit ListedItems(std::vector<BatchItem> items) : items_(std::move(items)) {}
  bool next(BatchItem& item) override {
    if (at_ == items_.size()) return false;
    if (static_cast<int>(at_) == throwAt) throw std::runtime_error("given up");
    item = items_[at_++];
    return true;
  }
  void rewind() override { at_ = 0; }
  int throwAt = -1;

 private:
  std::vector<BatchItem> items_;
  std::size_t at_ = 0;
};

// Items of the standard defaults with stock numbers STOCK00001 on, without
// serials of their own (their serial columns hold what `serial` says).
std::vector<BatchItem> newItems(int count, const std::string& serial = "    ") {
  std::vector<BatchItem> items;
  for (int i = 1; i <= count; ++i) {
    std::string stock = std::to_string(i);
    stock = "STOCK" + std::string(5 - stock.size(), '0') + stock;
    items.push_back({standardItem(stock, "00001", serial), false});
  }
  return items;
}

std::string linesOf(const std::vector<BatchItem>& items, const std::vector<std::string>& serials) {
  std::string lines;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string text = items[i].recordText;
    text.replace(39, 4, serials[i]);
    lines += lineOf(text);
  }
  return lines;
}

TEST(OrderBatch, ANewFileIsNumberedFromTheStartSerial) {
  Rig rig;
  const auto items = newItems(3);
  ListedItems listed(items);
  const AppendedBatch appended = appendBatch(rig.ctx, todaysFile, listed, "0007");
  EXPECT_EQ(appended.items, 3);
  EXPECT_EQ(appended.firstSerial, "0007");
  EXPECT_EQ(appended.lastSerial, "0009");
  EXPECT_EQ(rig.folder.read(todaysFile), linesOf(items, {"0007", "0008", "0009"}));
}

TEST(OrderBatch, ANewFileWithoutAStartSerialStartsBlankAsTheOrderScreenDoes) {
  Rig rig;
  const auto items = newItems(2);
  ListedItems listed(items);
  const AppendedBatch appended = appendBatch(rig.ctx, todaysFile, listed, "");
  EXPECT_EQ(appended.firstSerial, "");
  EXPECT_EQ(rig.folder.read(todaysFile), linesOf(items, {"    ", "0001"}));
}

TEST(OrderBatch, AnExistingFileGoesOnAfterItsLastSerialWhateverTheStartSerial) {
  Rig rig;
  // The last line has lost its line end and an old editor's end mark follows.
  const std::string before = lineOf(standardItem("OLDER00001", "00002", "0041")) + "\"" +
                             standardItem("OLDER00002", "00002", "0042") + "\"\x1A";
  rig.folder.write(todaysFile, before);
  const auto items = newItems(2);
  ListedItems listed(items);
  const AppendedBatch appended = appendBatch(rig.ctx, todaysFile, listed, "0001");
  EXPECT_EQ(appended.firstSerial, "0043");
  EXPECT_EQ(appended.lastSerial, "0044");
  EXPECT_EQ(rig.folder.read(todaysFile),
            before.substr(0, before.size() - 1) + "\r\n" + linesOf(items, {"0043", "0044"}));
}

TEST(OrderBatch, AnEmptyFileThatExistsStartsAtOneAsAppendingDoes) {
  Rig rig;
  rig.folder.write(todaysFile, "");
  ListedItems listed(newItems(1));
  EXPECT_EQ(appendBatch(rig.ctx, todaysFile, listed, "0500").firstSerial, "0001");
}

TEST(OrderBatch, ItemsWithSerialsOfTheirOwnKeepThemAndTheNextGoOnFromThere) {
  Rig rig;
  auto items = newItems(4);
  items[1] = {standardItem("OWNSERIAL1", "00003", "0200"), true};
  items[2] = {standardItem("OWNSERIAL2", "00003", "9999"), true};
  ListedItems listed(items);
  const AppendedBatch appended = appendBatch(rig.ctx, todaysFile, listed, "0001");
  EXPECT_EQ(appended.lastSerial, "0000");  // after 9999 the numbering starts again at 0
  EXPECT_EQ(rig.folder.read(todaysFile), linesOf(items, {"0001", "0200", "9999", "0000"}));
}

// More than one block of 64 KiB, so the fault comes after bytes went out.
TEST(OrderBatch, AFullDiskPastTheFirstBlockLeavesTheFileAsItWas) {
  Rig rig;
  FailureRecorder failures;
  Context ctx = rig.with({.failures = &failures});
  const std::string before = lineOf(standardItem("OLDER00001", "00002", "0041"));
  rig.folder.write(todaysFile, before);
  rig.files.failAt(FileOperation::write, errors::diskFull, 2);
  rig.files.writePartially(100);
  ListedItems listed(newItems(2000));
  EXPECT_THROW(appendBatch(ctx, todaysFile, listed, "0001"), ReturnToMainMenu);
  ASSERT_TRUE(failures.reported);
  EXPECT_EQ(failures.reported->number(), errors::diskFull);
  EXPECT_EQ(failures.reported->step(), "writing " + todaysFile);
  EXPECT_EQ(rig.folder.read(todaysFile), before);
}

TEST(OrderBatch, ABatchGivenUpLeavesNoFileItCreated) {
  Rig rig;
  ListedItems listed(newItems(2000));
  listed.throwAt = 1500;
  EXPECT_THROW(appendBatch(rig.ctx, todaysFile, listed, "0001"), std::runtime_error);
  EXPECT_FALSE(rig.folder.exists(todaysFile));
}

TEST(OrderBatch, ResumeAfterAFaultWritesTheWholeBatchOnce) {
  Rig rig;
  rig.files.failAt(FileOperation::sync, errors::diskFull, 1);
  rig.console.type("R");  // Resume on the error screen
  const auto items = newItems(1000);
  ListedItems listed(items);
  const AppendedBatch appended = appendBatch(rig.ctx, todaysFile, listed, "0001");
  EXPECT_EQ(appended.items, 1000);
  const std::string lines = rig.folder.read(todaysFile);
  EXPECT_EQ(lines.size(), 1000u * 76u);
  EXPECT_EQ(lines.substr(0, 76), linesOf({items[0]}, {"0001"}));
  EXPECT_EQ(lines.substr(999 * 76, 76), linesOf({items[999]}, {"1000"}));
}

TEST(OrderBatch, TheItemsAreFlushedInBlocksUnderOneLock) {
  Rig rig;
  ListedItems listed(newItems(3000));  // 228,000 bytes: four blocks
  appendBatch(rig.ctx, todaysFile, listed, "0001");
  EXPECT_EQ(rig.files.calls(FileOperation::lockFolder), 1);
  EXPECT_EQ(rig.files.calls(FileOperation::write), 4);
  EXPECT_EQ(rig.files.calls(FileOperation::sync), 1);
}

}  // namespace
}  // namespace quillon::testing
