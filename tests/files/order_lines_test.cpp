#include "files/order_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/order_file.h"

namespace quillon {
namespace {

// The records of the bytes as a plain split at every CR and LF gives them.
std::vector<std::string> recordsSplitPlainly(const std::string& bytes) {
  std::vector<std::string> records;
  std::string line;
  const auto endLine = [&] {
    if (holdsRecord(line.substr(0, maxLineBytes))) {
      records.push_back(recordTextOfLine(line.substr(0, maxLineBytes)));
    }
    line.clear();
  };
  for (const char c : bytes) {
    if (c == '\r' || c == '\n') {
      endLine();
    } else {
      line += c;
    }
  }
  endLine();
  return records;
}

std::vector<std::string> recordsSplitBy(const std::string& bytes, std::size_t blockSize,
                                        std::size_t readSize) {
  std::size_t at = 0;
  OrderLines lines(
      [&](char* buffer, std::size_t size) {
        const std::size_t count = std::min({size, readSize, bytes.size() - at});
        std::copy_n(bytes.data() + at, count, buffer);
        at += count;
        return count;
      },
      blockSize);
  std::vector<std::string> records;
  std::string text;
  while (lines.nextRecord(text)) records.push_back(text);
  return records;
}

TEST(OrderLines, AnyBlockAndReadSizeSplitLikeAPlainSplit) {
  const std::string record =
      "\"A0DRT10ABCDE12345     EA00010W12ABC81420001R      ANS      15   2B     F\"";
  const std::string files[] = {
      record + "\r\n" + record + "\r\n",
      record + "\r" + record + "\n" + record,
      "\n\r\n\r\r" + record + "\r\n\x1a",
      std::string(700, 'L') + "\r\n" + record + "\r\n" + std::string(2000, 'M'),
      "\"SHORT\"\r\n" + std::string(600, ' ') + "X\r\n\"" + std::string(90, 'Q') + "\r\n",
      "",
      "\x1a",
  };
  for (const auto& bytes : files) {
    const auto expected = recordsSplitPlainly(bytes);
    for (const std::size_t blockSize : {1u, 2u, 7u, 76u, 77u, 512u, 513u, 4096u}) {
      for (const std::size_t readSize : {1u, 3u, 75u, 1000u}) {
        EXPECT_EQ(recordsSplitBy(bytes, blockSize, readSize), expected)
            << "block " << blockSize << ", reads of " << readSize << ", file of " << bytes.size();
      }
    }
  }
}

TEST(HoldsRecord, OnlyALineWithSomethingButBlanksAndControlBytes) {
  const std::pair<std::string, bool> lines[] = {
      {"", false},
      {std::string(74, ' '), false},
      {" \t\x1a\x7f ", false},
      {std::string(1, '\0'), false},
      {"\"\"", true},
      {std::string(40, ' ') + "X", true},
      {"!", true},
  };
  for (const auto& [line, holds] : lines) {
    EXPECT_EQ(holdsRecord(line), holds) << '"' << line << '"';
  }
}

TEST(OrderLines, BlockForAFileIsTheFileAndOneByteUpToSixtyFourKiB) {
  EXPECT_EQ(OrderLines::blockFor(0), 256u);
  EXPECT_EQ(OrderLines::blockFor(1000), 1001u);
  EXPECT_EQ(OrderLines::blockFor(65535), 65536u);
  EXPECT_EQ(OrderLines::blockFor(100000000), 65536u);
}

}  // namespace
}  // namespace quillon
