#include "files/order_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/attempt.h"
#include "support/rewrite_rules.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

const std::string fileName = "MAP8142.ORD";

// A record text whose stock number and serial tell the records apart.
std::string item(const std::string& stock, const std::string& serial) {
  OrderRecord record;
  record.docId = "A0D";
  record.stockNumber = stock;
  record.quantity = "00001";
  record.julianDate = "8142";
  record.serial = serial;
  return recordText(record);
}

std::string lineOf(const std::string& text) {
  return "\"" + text + "\"\r\n";
}

std::vector<std::string> readAll(Rig& rig, const std::string& name = fileName) {
  std::vector<std::string> texts;
  readOrderRecords(rig.ctx, name, [&](const std::string& text) { texts.push_back(text); });
  return texts;
}

TEST(OrderFileNames, OrderAndTemporaryFile) {
  EXPECT_EQ(orderFileName("8142"), "MAP8142.ORD");
  EXPECT_EQ(tempFileName("MAP8142.ORD"), "MAP8142.TMP");
  EXPECT_EQ(tempFileName("MAPABCD.ORD"), "MAPABCD.TMP");
}

TEST(NextSerial, ValuePlusOneWithFourDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "0001"},     {"0001", "0002"}, {"0999", "1000"}, {"9998", "9999"},
      {"9999", "0000"}, {"0000", "0001"}, {"    ", "0001"}, {"12", "0013"},
      {" 12 ", "0013"}, {"12AB", "0013"}, {"AB12", "0001"}, {"99999999", "0000"},
  };
  for (const auto& [serial, next] : cases) EXPECT_EQ(nextSerial(serial), next) << serial;
}

TEST(OrderFileLine, QuotedRecordTextAndCrLf) {
  const std::string text = item("ABCDE12345", "0001");
  EXPECT_EQ(orderFileLine(text), lineOf(text));
  EXPECT_EQ(orderFileLine(text).size(), 76u);
  EXPECT_EQ(orderFileLine("A0D"), lineOf("A0D" + std::string(69, ' ')));
}

TEST(RecordTextOfLine, DamagedLinesAreReadAsSeventyTwoColumns) {
  const std::string good = item("ABCDE12345", "0001");
  const std::pair<std::string, std::string> cases[] = {
      {"\"" + good + "\"", good},
      {"\"" + good + "\"\r", good},
      {"\"A0D\"", "A0D" + std::string(69, ' ')},
      {"\"" + good + "EXTRA\"", good},
      {"\"" + good.substr(0, 10), good.substr(0, 10) + std::string(62, ' ')},
      {good, good},
      {"A0D,RT1", "A0D,RT1" + std::string(65, ' ')},
      {"  \"A0D\",junk", "A0D" + std::string(69, ' ')},
      {"\"A0D\t\x1b"
       "B\"",
       "A0D  B" + std::string(66, ' ')},
      {"AB\"CD", "AB CD" + std::string(67, ' ')},
      {"\"\"", std::string(72, ' ')},
  };
  for (const auto& [line, text] : cases) EXPECT_EQ(recordTextOfLine(line), text) << line;
}

TEST(RecordTextOfLine, AnItemAppendedBehindAnEndOfFileMarkKeepsItsColumns) {
  const std::string good = item("ABCDE12345", "0001");
  const std::pair<std::string, std::string> cases[] = {
      {"\x1a\"" + good + "\"", good},
      {"\x1a\x1a \"" + good + "\"", good},
      {"\x1a" + good, " " + good.substr(0, 71)},
  };
  for (const auto& [line, text] : cases) EXPECT_EQ(recordTextOfLine(line), text) << line;
}

TEST(AppendOrderRecord, EachItemIsOneLineAtTheEnd) {
  Rig rig;
  OrderRecord first = recordFromText(item("ABCDE12345", "0001"));
  OrderRecord second = recordFromText(item("XYZ", "0002"));
  appendOrderRecord(rig.ctx, fileName, first);
  EXPECT_EQ(rig.folder.read(fileName), lineOf(recordText(first)));
  appendOrderRecord(rig.ctx, fileName, second);
  EXPECT_EQ(rig.folder.read(fileName), lineOf(recordText(first)) + lineOf(recordText(second)));
  EXPECT_EQ(rig.files.calls(testing::FileOperation::sync), 2);
}

struct FileEnding {
  const char* name;
  std::string bytes;  // the file before the append
  std::string after;  // the file after it, up to the new line
};

const std::string first = item("FIRST", "0001");

const FileEnding fileEndings[] = {
    {"ended last line", lineOf(first), lineOf(first)},
    {"last line without its line end", "\"" + first + "\"", lineOf(first)},
    {"last line ended by a lone CR", "\"" + first + "\"\r", lineOf(first)},
    {"last line ended by a lone LF", "\"" + first + "\"\n", "\"" + first + "\"\n"},
    {"end-of-file mark after the last line", lineOf(first) + "\x1a", lineOf(first)},
    {"end-of-file mark right after the text", "\"" + first + "\"\x1a", lineOf(first)},
    {"two end-of-file marks", lineOf(first) + "\x1a\x1a", lineOf(first)},
    {"only an end-of-file mark", "\x1a", ""},
};

TEST(AppendOrderRecord, TheNewItemIsALineOfItsOwn) {
  for (const auto& ending : fileEndings) {
    SCOPED_TRACE(ending.name);
    Rig rig;
    rig.folder.write(fileName, ending.bytes);
    const std::string added = item("ADDED", "0002");
    appendOrderRecord(rig.ctx, fileName, recordFromText(added));
    EXPECT_EQ(rig.folder.read(fileName), ending.after + lineOf(added));
    std::vector<std::string> expected;
    if (!ending.after.empty()) expected.push_back(first);
    expected.push_back(added);
    EXPECT_EQ(readAll(rig), expected);
    EXPECT_EQ(lastSerial(rig.ctx, fileName), "0002");
  }
}

TEST(ReadOrderRecords, TrailingEndOfFileMarkReadsAsTheEnd) {
  for (const auto& ending : fileEndings) {
    SCOPED_TRACE(ending.name);
    Rig rig;
    rig.folder.write(fileName, ending.bytes);
    EXPECT_EQ(readAll(rig),
              ending.after.empty() ? std::vector<std::string>{} : std::vector<std::string>{first});
    EXPECT_EQ(lastSerial(rig.ctx, fileName), ending.after.empty() ? "" : "0001");
  }
}

TEST(ReadOrderRecords, RecordsInFileOrderAndWrittenBackUnchanged) {
  Rig rig;
  const std::string bytes =
      lineOf(item("A", "0001")) + lineOf(item("B", "0002")) + lineOf(item("C", "0003"));
  rig.folder.write(fileName, bytes);
  const auto texts = readAll(rig);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], item("B", "0002"));
  std::string written;
  for (const auto& text : texts) written += orderFileLine(text);
  EXPECT_EQ(written, bytes);
  EXPECT_TRUE(rig.state.fileFound);
}

TEST(ReadOrderRecords, MissingFileDeliversNothingAndClearsFileFound) {
  Rig rig;
  EXPECT_TRUE(readAll(rig).empty());
  EXPECT_FALSE(rig.state.fileFound);
  EXPECT_EQ(rig.console.row(1), "");
}

TEST(ReadOrderRecords, DamagedFileIsReadLineByLine) {
  Rig rig;
  const std::string good = item("GOOD", "0001");
  rig.folder.write(fileName, "\"SHORT\"\n\r\n\n\"" + good + "\"\r\n" + std::string(5000, 'X') +
                                 "\r\n\x1a"
                                 "\r\"LAST\"");
  const auto texts = readAll(rig);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "SHORT" + std::string(67, ' '));
  EXPECT_EQ(texts[1], good);
  EXPECT_EQ(texts[2], std::string(72, 'X'));
  EXPECT_EQ(texts[3], "LAST" + std::string(68, ' '));
}

TEST(ReadOrderRecords, LongFileIsReadAcrossManyBuffers) {
  Rig rig;
  std::string bytes;
  for (int n = 1; n <= 500; ++n) bytes += orderFileLine(item("S" + std::to_string(n), "0001"));
  rig.folder.write(fileName, bytes);
  const auto texts = readAll(rig);
  ASSERT_EQ(texts.size(), 500u);
  EXPECT_EQ(texts[499], item("S500", "0001"));
}

TEST(OrderRecordReader, ReadsTheFileFromProbeFile) {
  Rig rig;
  rig.folder.write(fileName, lineOf(item("A", "0001")) + lineOf(item("B", "0002")));
  OrderRecordReader reader(rig.ctx, probeFile(rig.ctx, fileName));
  EXPECT_EQ(reader.next(), item("A", "0001"));
  reader.close();
  EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(LastSerial, ColumnsFortyToFortyThreeOfTheLastRecord) {
  Rig rig;
  rig.folder.write(fileName, "");
  EXPECT_EQ(lastSerial(rig.ctx, fileName), "");
  rig.folder.write(fileName, lineOf(item("A", "0007")) + lineOf(item("B", "0999")));
  EXPECT_EQ(lastSerial(rig.ctx, fileName), "0999");
  EXPECT_EQ(nextSerial(lastSerial(rig.ctx, fileName)), "1000");
  EXPECT_EQ(lastSerial(rig.ctx, "MAP0001.ORD"), "");
}

// Items S1, S2, ... with the serials 0001, 0002, ... (0000 after 9999).
std::string manyLines(int count) {
  std::string bytes;
  std::string serial = "0000";
  for (int n = 1; n <= count; ++n) {
    serial = nextSerial(serial);
    bytes += orderFileLine(item("S" + std::to_string(n), serial));
  }
  return bytes;
}

TEST(LastSerial, EndOfTheFileGivesTheSameAnswerAsTheWholeFile) {
  const std::string good = lineOf(item("GOOD", "0042"));
  const std::pair<const char*, std::string> cases[] = {
      {"sound file", manyLines(200)},
      {"last line without its line end", manyLines(200) + "\"" + item("L", "0777") + "\""},
      {"last line longer than the end read", manyLines(200) + std::string(9000, 'Q')},
      {"long last line holding a serial",
       manyLines(200) + item("LONG", "0555") + std::string(9000, 'Q') + "\r\n"},
      {"blank lines after the last record", good + std::string(6000, '\n')},
      {"blank lines and control bytes after it", good + std::string(3000, ' ') + "\r\n\t\x1a"},
      {"lone CRs", "\"" + item("A", "0001") + "\"\r\"" + item("B", "0002") + "\"\r"},
      {"a line end split across the end read", manyLines(53) + "\n"},
      {"only blank lines", std::string(5000, '\n')},
      {"short file", good},
      {"nothing but a mark", "\x1a"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    Rig rig;
    rig.folder.write(fileName, bytes);
    const auto texts = readAll(rig);
    EXPECT_EQ(lastSerial(rig.ctx, fileName),
              texts.empty() ? std::string() : field(texts.back(), Field::serial));
  }
}

TEST(LastSerial, ReadsOnlyTheEndOfALongFile) {
  Rig rig;
  rig.folder.write(fileName, manyLines(20000));
  EXPECT_EQ(lastSerial(rig.ctx, fileName), "0000");  // the serials go round after 9999
  EXPECT_EQ(rig.files.calls(testing::FileOperation::read), 1);
}

TEST(ReadOrderRecords, LongFileIsReadInLargeBlocks) {
  Rig rig;
  rig.folder.write(fileName, manyLines(20000));  // 1,520,000 bytes
  EXPECT_EQ(readAll(rig).size(), 20000u);
  // 64 KiB a read, and one more that finds the end.
  EXPECT_EQ(rig.files.calls(testing::FileOperation::read), 1520000 / 65536 + 2);
}

TEST(RewriteOrderFile, TemporaryFileIsWrittenInLargeBlocksAndFlushedOnce) {
  Rig rig;
  const std::string bytes = manyLines(20000);
  rig.folder.write(fileName, bytes);
  rewriteOrderFile(rig.ctx, fileName, [](const std::string&, int) { return RewriteDecision{}; });
  EXPECT_EQ(rig.folder.read(fileName), bytes);
  EXPECT_LE(rig.files.calls(testing::FileOperation::write), 1520000 / 65536 + 1);
  EXPECT_EQ(rig.files.calls(testing::FileOperation::sync), 1);
}

struct RewriteCase {
  const char* name;
  RewriteRule rule;
  std::vector<std::string> expected;
};

TEST(RewriteOrderFile, EachRuleGivesItsFile) {
  const std::string a = item("A", "0001"), b = item("B", "0002"), c = item("C", "0003");
  const std::string changed = item("CHANGED", "0002");
  const auto bySecond = [](RewriteAction action, std::string text = {}) {
    return [action, text](const std::string&, int number) {
      return number == 2 ? RewriteDecision{action, text} : RewriteDecision{};
    };
  };
  const RewriteCase cases[] = {
      {"copy", [](const std::string&, int) { return RewriteDecision{}; }, {a, b, c}},
      {"replace", bySecond(RewriteAction::replace, changed), {a, changed, c}},
      {"drop", bySecond(RewriteAction::drop), {a, c}},
      {"drop all",
       [](const std::string&, int) {
         return RewriteDecision{RewriteAction::drop, {}};
       },
       {}},
  };
  for (const auto& rewrite : cases) {
    SCOPED_TRACE(rewrite.name);
    Rig rig;
    rig.folder.write(fileName, lineOf(a) + lineOf(b) + lineOf(c));
    rewriteOrderFile(rig.ctx, fileName, rewrite.rule);
    std::string expected;
    for (const auto& text : rewrite.expected) expected += lineOf(text);
    if (rewrite.expected.empty()) {
      EXPECT_EQ(rig.folder.names(), "");
    } else {
      EXPECT_EQ(rig.folder.read(fileName), expected);
      EXPECT_EQ(rig.folder.names(), fileName);
    }
  }
}

TEST(RewriteOrderFile, RuleIsAskedForEveryRecordWithItsNumber) {
  Rig rig;
  rig.folder.write(fileName, lineOf(item("A", "0001")) + lineOf(item("B", "0002")));
  std::vector<std::pair<std::string, int>> asked;
  rewriteOrderFile(rig.ctx, fileName, [&](const std::string& text, int number) {
    asked.emplace_back(text, number);
    return RewriteDecision{};
  });
  const std::vector<std::pair<std::string, int>> expected{{item("A", "0001"), 1},
                                                          {item("B", "0002"), 2}};
  EXPECT_EQ(asked, expected);
}

TEST(RewriteOrderFile, FirstMatchOnlyIsReplacedOrDropped) {
  const std::string a = item("SAME", "0001"), b = item("OTHER", "0002"), c = item("SAME", "0003");
  const auto sameStock = [](const std::string& text, int) {
    return text.substr(7, 15) == "SAME           ";
  };
  for (const auto action : {RewriteAction::replace, RewriteAction::drop}) {
    Rig rig;
    rig.folder.write(fileName, lineOf(a) + lineOf(b) + lineOf(c));
    const std::string changed = item("NEW", "0001");
    rewriteOrderFile(rig.ctx, fileName, testing::firstMatchRule(sameStock, {action, changed}));
    EXPECT_EQ(rig.folder.read(fileName),
              (action == RewriteAction::replace ? lineOf(changed) : "") + lineOf(b) + lineOf(c));
  }
}

TEST(RewriteOrderFile, DeletingTheOnlyItemLeavesNoFile) {
  Rig rig;
  const std::string only = item("ONLY", "0001");
  rig.folder.write(fileName, lineOf(only));
  rig.folder.write(tempFileName(fileName), "left from an earlier fault");
  rewriteOrderFile(
      rig.ctx, fileName,
      testing::firstMatchRule([](const std::string&, int number) { return number == 1; },
                              {RewriteAction::drop, {}}));
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(RewriteOrderFile, DeletingOneOfTwoLeavesTheOther) {
  Rig rig;
  rig.folder.write(fileName, lineOf(item("A", "0001")) + lineOf(item("B", "0002")));
  rewriteOrderFile(rig.ctx, fileName, [](const std::string&, int number) {
    return number == 1 ? RewriteDecision{RewriteAction::drop, {}} : RewriteDecision{};
  });
  EXPECT_EQ(rig.folder.read(fileName), lineOf(item("B", "0002")));
  EXPECT_EQ(rig.folder.names(), fileName);
}

TEST(RewriteOrderFile, DamagedLinesAreWrittenAsWholeRecords) {
  Rig rig;
  rig.folder.write(fileName, "\"A0D\"\n\n" + item("B", "0002"));
  rewriteOrderFile(rig.ctx, fileName, [](const std::string&, int) { return RewriteDecision{}; });
  EXPECT_EQ(rig.folder.read(fileName),
            lineOf("A0D" + std::string(69, ' ')) + lineOf(item("B", "0002")));
}

struct FoundItemCase {
  const char* name;
  std::vector<std::string> now;  // the file when the change is saved
  FoundItem item;                // as it was found earlier
  bool found;
  std::vector<std::string> after;  // with the item replaced by "NEW"
};

TEST(RewriteFoundItem, TheItemIsFoundAgainByItsRecordText) {
  const std::string a = item("A", "0001"), b = item("B", "0002"), c = item("C", "0003");
  const std::string d = item("D", "0004"), x = item("X", "0005"), changed = item("B", "0009");
  const std::string fresh = item("NEW", "0002");
  const FoundItemCase cases[] = {
      {"where it was", {a, b, c}, FoundItem{2, b}, true, {a, fresh, c}},
      {"where it was, a copy before it", {b, a, b}, FoundItem{3, b}, true, {b, a, fresh}},
      {"moved up by a delete before it", {a, c, d}, FoundItem{3, c}, true, {a, fresh, d}},
      {"moved up, another copy after it", {c, d, c}, FoundItem{2, c}, true, {fresh, d, c}},
      {"moved down", {x, a, b, c}, FoundItem{2, a}, true, {x, fresh, b, c}},
      {"changed by another copy", {a, changed, c}, FoundItem{2, b}, false, {a, changed, c}},
      {"deleted, the file shorter now", {a}, FoundItem{2, b}, false, {a}},
  };
  for (const auto& found : cases) {
    SCOPED_TRACE(found.name);
    Rig rig;
    std::string bytes;
    for (const auto& text : found.now) bytes += lineOf(text);
    rig.folder.write(fileName, bytes);
    EXPECT_EQ(rewriteFoundItem(rig.ctx, fileName, found.item, {RewriteAction::replace, fresh}),
              found.found);
    EXPECT_EQ(readAll(rig), found.after);
    EXPECT_EQ(rig.folder.names(), fileName);
  }
}

TEST(RewriteFoundItem, DroppedItemLeavesTheOthersAndTheLastOneNoFile) {
  Rig rig;
  const std::string a = item("A", "0001"), b = item("B", "0002");
  rig.folder.write(fileName, lineOf(b) + lineOf(a));
  EXPECT_TRUE(rewriteFoundItem(rig.ctx, fileName, {2, b}, {RewriteAction::drop, {}}));
  EXPECT_EQ(rig.folder.read(fileName), lineOf(a));
  EXPECT_TRUE(rewriteFoundItem(rig.ctx, fileName, {1, a}, {RewriteAction::drop, {}}));
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(RewriteFoundItem, FileGoneMeanwhileIsAnItemNotFound) {
  Rig rig;
  EXPECT_FALSE(rewriteFoundItem(rig.ctx, fileName, {1, item("A", "0001")}, {}));
  EXPECT_EQ(rig.folder.names(), "");
  EXPECT_EQ(rig.console.row(1), "");
}

TEST(DeleteOrderFile, RemovesTheFile) {
  Rig rig;
  rig.folder.write(fileName, lineOf(item("A", "0001")));
  rig.folder.write("MAP8143.ORD", lineOf(item("A", "0001")));
  deleteOrderFile(rig.ctx, fileName);
  EXPECT_EQ(rig.folder.names(), "MAP8143.ORD");
}

}  // namespace
}  // namespace quillon
