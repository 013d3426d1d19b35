#include "files/counted_order_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/attempt.h"
#include "support/order_fixtures.h"
#include "support/rig.h"

namespace quillon::testing {
namespace {

std::string item(const std::string& stock) {
  return standardItem(stock, "00001", "0001");
}

void appendBytes(const Rig& rig, const std::string& bytes) {
  std::ofstream(rig.folder.path() / todaysFile, std::ios::binary | std::ios::app) << bytes;
}

std::vector<std::string> readOn(CountedOrderFile& file) {
  std::vector<std::string> records;
  while (auto text = file.next()) records.push_back(*text);
  return records;
}

TEST(CountedOrderFile, HandsOutTheRecordsCountedAndNoneAppendedAfter) {
  Rig rig;
  rig.folder.write(todaysFile, lineOf(item("ONE")) + lineOf(item("TWO")));
  std::vector<std::string> counted;
  CountedOrderFile file(rig.ctx, probeFile(rig.ctx, todaysFile));
  EXPECT_EQ(file.count([&](const std::string& text) { counted.push_back(text); }), 2);
  appendBytes(rig, lineOf(item("THREE")));
  EXPECT_EQ(readOn(file), counted);
  EXPECT_EQ(counted, (std::vector<std::string>{item("ONE"), item("TWO")}));
}

// A second pass, halfway through the first or after it, starts again at the
// first record and still ends with the last one counted.
TEST(CountedOrderFile, RewindReadsTheRecordsCountedOnceMore) {
  Rig rig;
  rig.folder.write(todaysFile, lineOf(item("ONE")) + lineOf(item("TWO")));
  CountedOrderFile file(rig.ctx, probeFile(rig.ctx, todaysFile));
  EXPECT_EQ(file.count({}), 2);
  appendBytes(rig, lineOf(item("THREE")));
  EXPECT_EQ(file.next(), item("ONE"));
  file.rewind();
  EXPECT_EQ(readOn(file), (std::vector<std::string>{item("ONE"), item("TWO")}));
  file.rewind();
  EXPECT_EQ(readOn(file), (std::vector<std::string>{item("ONE"), item("TWO")}));
}

// A last line that was half written when it was counted is printed as it
// was counted, so that it takes the slots it was counted for.
TEST(CountedOrderFile, ReadsNoFurtherThanTheBytesCounted) {
  Rig rig;
  const std::string whole = lineOf(item("ONE"));
  const std::string later = lineOf(item("TWO"));
  rig.folder.write(todaysFile, whole + later.substr(0, 40));
  std::vector<std::string> counted;
  CountedOrderFile file(rig.ctx, probeFile(rig.ctx, todaysFile));
  EXPECT_EQ(file.count([&](const std::string& text) { counted.push_back(text); }), 2);
  appendBytes(rig, later.substr(40) + lineOf(item("THREE")));
  EXPECT_EQ(readOn(file), counted);
  EXPECT_NE(counted.back(), item("TWO"));
}

TEST(CountedOrderFile, AFilePutInItsPlaceChangesNothing) {
  Rig rig;
  rig.folder.write(todaysFile, lineOf(item("ONE")) + lineOf(item("TWO")));
  std::vector<std::string> counted;
  CountedOrderFile file(rig.ctx, probeFile(rig.ctx, todaysFile));
  file.count([&](const std::string& text) { counted.push_back(text); });
  rig.folder.write("MAP8142.TMP", lineOf(item("OTHER")));
  std::filesystem::rename(rig.folder.path() / "MAP8142.TMP", rig.folder.path() / todaysFile);
  EXPECT_EQ(readOn(file), counted);
}

// Resume after a read fault reads the same bytes again, from where the
// failed read began.
TEST(CountedOrderFile, AReadFaultIsResumedWhereItHappened) {
  Rig rig;
  std::string bytes;
  std::vector<std::string> all;
  for (int n = 0; n < 2000; ++n) {
    all.push_back(item("STOCK" + std::to_string(n)));
    bytes += lineOf(all.back());
  }
  rig.folder.write(todaysFile, bytes);
  CountedOrderFile file(rig.ctx, probeFile(rig.ctx, todaysFile));
  rig.files.failAt(FileOperation::read, errors::deviceIoError, 2);
  rig.console.press({"R"});
  std::vector<std::string> counted;
  EXPECT_EQ(file.count([&](const std::string& text) { counted.push_back(text); }), 2000);
  rig.files.failAt(FileOperation::read, errors::deviceIoError, 2);
  rig.console.press({"R"});
  EXPECT_EQ(readOn(file), all);
  EXPECT_EQ(counted, all);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace quillon::testing
