#include "ui/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "support/xterm_keys.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using Time = KeyDecoder::Time;

constexpr auto delay = 25ms;

// Bytes that came in one read, and when.
struct Arrival {
  std::string bytes;
  Time time;
};

// Every key the arrivals make as of `now`, and whether bytes still wait.
struct Decoded {
  std::vector<Key> keys;
  bool pending = false;
};

Decoded decode(const std::vector<Arrival>& arrivals, Time now) {
  KeyDecoder decoder(testing::xtermKeySequences(), delay);
  for (const auto& arrival : arrivals) decoder.feed(arrival.bytes, arrival.time);
  Decoded decoded;
  while (const auto key = decoder.take(now)) decoded.keys.push_back(*key);
  decoded.pending = decoder.pending();
  return decoded;
}

struct DecodeCase {
  const char* name;
  std::vector<Arrival> arrivals;
  Time now;
  std::vector<Key> keys;
  bool pending;
};

void expectCases(const std::vector<DecodeCase>& cases) {
  for (const auto& entry : cases) {
    const Decoded decoded = decode(entry.arrivals, entry.now);
    EXPECT_EQ(decoded.keys, entry.keys) << entry.name;
    EXPECT_EQ(decoded.pending, entry.pending) << entry.name;
  }
}

const Key unknown = Key::extended(0);
const Key esc = Key::escape;

TEST(KeyDecoder, LoneEscapeOnlyAfterTheDelay) {
  expectCases({
      {"as it arrives", {{"\x1B", 0ms}}, 0ms, {}, true},
      {"1 ms before the delay ends", {{"\x1B", 0ms}}, 24ms, {}, true},
      {"when the delay ends", {{"\x1B", 0ms}}, 25ms, {esc}, false},
      {"long after", {{"\x1B", 100ms}}, 900ms, {esc}, false},
  });
}

TEST(KeyDecoder, DeadlineIsTheLastByteAndTheDelay) {
  KeyDecoder decoder(testing::xtermKeySequences(), delay);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  decoder.feed("\x1B", 100ms);
  EXPECT_EQ(decoder.take(100ms), std::nullopt);
  EXPECT_EQ(decoder.deadline(), Time(125ms));
  decoder.feed("[", 110ms);
  EXPECT_EQ(decoder.take(130ms), std::nullopt);
  EXPECT_EQ(decoder.deadline(), Time(135ms));
  decoder.feed("D", 120ms);
  EXPECT_EQ(decoder.take(120ms), Key::left);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, KeyAfterEscapeWithinTheDelayBelongsToIt) {
  expectCases({
      {"F1 in two reads", {{"\x1B", 0ms}, {"OP", 24ms}}, 24ms, {Key::f1}, false},
      {"Left in three reads", {{"\x1B", 0ms}, {"[", 24ms}, {"D", 48ms}}, 48ms, {Key::left}, false},
  });
}

TEST(KeyDecoder, KeyAfterEscapeAfterTheDelayIsAKeyOfItsOwn) {
  expectCases({
      {"O and P after ESC",
       {{"\x1B", 0ms}, {"OP", 26ms}},
       26ms,
       {esc, Key::character('O'), Key::character('P')},
       false},
      {"[ and D after ESC",
       {{"\x1B", 0ms}, {"[", 26ms}, {"D", 27ms}},
       27ms,
       {esc, Key::character('['), Key::character('D')},
       false},
  });
}

TEST(KeyDecoder, EachKeySequenceOfTheTerminal) {
  const std::vector<KeySequence> keys = testing::xtermKeySequences();
  for (const auto& sequence : keys) {
    const Decoded decoded = decode({{sequence.bytes, 0ms}}, 0ms);
    EXPECT_EQ(decoded.keys, std::vector<Key>{sequence.key})
        << ::testing::PrintToString(sequence.bytes);
    EXPECT_FALSE(decoded.pending) << ::testing::PrintToString(sequence.bytes);
  }
}

TEST(KeyDecoder, KeysComeInTheOrderTheyArrived) {
  expectCases({
      {"keys and letters in one read",
       {{"A\x1BOPB\x1B[ZC\x1BOC\r", 0ms}},
       0ms,
       {Key::character('A'), Key::f1, Key::character('B'), Key::f1, Key::character('C'), Key::right,
        Key::enter},
       false},
  });
}

TEST(KeyDecoder, SingleBytes) {
  expectCases({
      {"letter", {{"a", 0ms}}, 0ms, {Key::character('a')}, false},
      {"DEL", {{"\x7F", 0ms}}, 0ms, {Key::backspace}, false},
      {"Ctrl-H", {{"\x08", 0ms}}, 0ms, {Key::backspace}, false},
      {"CR", {{"\r", 0ms}}, 0ms, {Key::enter}, false},
      {"LF", {{"\n", 0ms}}, 0ms, {Key::enter}, false},
      {"Ctrl-S", {{"\x13", 0ms}}, 0ms, {Key::character(19)}, false},
      {"a high byte", {{"\xE9", 0ms}}, 0ms, {Key::character(0xE9)}, false},
      {"NUL carries no key",
       {{std::string(1, '\0') + "b", 0ms}},
       0ms,
       {Key::character('b')},
       false},
  });
}

TEST(KeyDecoder, UnknownSequenceIsOneRefusedKey) {
  expectCases({
      {"CSI with parameters", {{"\x1B[99;7~k", 0ms}}, 0ms, {unknown, Key::character('k')}, false},
      {"CSI letter", {{"\x1B[1;9Xk", 0ms}}, 0ms, {unknown, Key::character('k')}, false},
      {"F11", {{"\x1B[23~", 0ms}}, 0ms, {unknown}, false},
      {"SS3", {{"\x1BOzk", 0ms}}, 0ms, {unknown, Key::character('k')}, false},
      {"Linux console F2", {{"\x1B[[Bk", 0ms}}, 0ms, {unknown, Key::character('k')}, false},
      {"cut off, before the delay", {{"\x1B[2", 0ms}}, 24ms, {}, true},
      {"cut off, after the delay",
       {{"\x1B[2", 0ms}, {"m", 60ms}},
       60ms,
       {unknown, Key::character('m')},
       false},
      {"unknown CSI in two reads", {{"\x1B[99", 0ms}, {";7~", 10ms}}, 10ms, {unknown}, false},
  });
}

// Only "[" and "O" begin key sequences: ESC and any other key are two keys,
// even when they come in one read.
TEST(KeyDecoder, EscapeAndAKeyThatBeginsNoSequence) {
  const Key four = Key::character('4');
  expectCases({
      {"ESC 4 in one read",
       {{"\x1B"
         "4",
         0ms}},
       0ms,
       {esc, four},
       false},
      {"ESC 2 in one read",
       {{"\x1B"
         "2",
         0ms}},
       0ms,
       {esc, Key::character('2')},
       false},
      {"Alt-x", {{"\x1Bx", 0ms}}, 0ms, {esc, Key::character('x')}, false},
      {"4 within the delay", {{"\x1B", 0ms}, {"4", 24ms}}, 24ms, {esc, four}, false},
      {"4 after the delay", {{"\x1B", 0ms}, {"4", 26ms}}, 26ms, {esc, four}, false},
      {"ESC RETURN", {{"\x1B\r", 0ms}}, 0ms, {esc, Key::enter}, false},
      {"ESC DEL", {{"\x1B\x7F", 0ms}}, 0ms, {esc, Key::backspace}, false},
      {"ESC ESC 4",
       {{"\x1B\x1B"
         "4",
         0ms}},
       0ms,
       {esc, esc, four},
       false},
      {"ESC 4 and F1",
       {{"\x1B"
         "4\x1BOP",
         0ms}},
       0ms,
       {esc, four, Key::f1},
       false},
  });
}

// A terminal whose description names a key sequence of ESC and another
// byte (the Linux console's Shift-Tab is ESC and Tab) keeps that key.
TEST(KeyDecoder, TheTerminalsOwnSequenceAfterEscape) {
  KeyDecoder decoder({{"\x1B\t", Key::f1}}, delay);
  decoder.feed(
      "\x1B\t\x1B"
      "a",
      0ms);
  EXPECT_EQ(decoder.take(0ms), Key::f1);
  EXPECT_EQ(decoder.take(0ms), esc);
  EXPECT_EQ(decoder.take(0ms), Key::character('a'));
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, EscapeTwice) {
  expectCases({
      {"second one still alone", {{"\x1B\x1B", 0ms}}, 0ms, {esc}, true},
      {"after the delay", {{"\x1B\x1B", 0ms}}, 25ms, {esc, esc}, false},
      {"then a key", {{"\x1B\x1B[C", 0ms}}, 0ms, {esc, Key::right}, false},
  });
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheDelay) {
  expectCases({
      {"first part only", {{"\x1B[", 0ms}}, 10ms, {}, true},
      {"both parts", {{"\x1B[", 0ms}, {"2~", 10ms}}, 10ms, {Key::extended(scan::insert)}, false},
      {"a byte a read",
       {{"\x1B", 0ms}, {"[", 20ms}, {"1", 40ms}, {"1", 60ms}, {"~", 80ms}},
       80ms,
       {Key::f1},
       false},
  });
}

// A paste: a megabyte of keys, letters and key sequences, that all arrive
// together, handed over at once or in reads of 256 bytes. Each key must cost
// the same however many bytes wait behind it. A decoder that looked at every
// waiting byte for each key needs minutes for this; this one needs a few
// hundredths of a second, and under a second with the sanitizers. It is
// given five seconds of processor time, and the decoding stops when they
// are spent.
TEST(KeyDecoder, KeysCostTheSameHoweverManyWait) {
  const std::string pattern = "ABC\x1B[Dxyz\x1BOP0123\r";
  const std::vector<Key> patternKeys{
      Key::character('A'), Key::character('B'), Key::character('C'), Key::left,
      Key::character('x'), Key::character('y'), Key::character('z'), Key::f1,
      Key::character('0'), Key::character('1'), Key::character('2'), Key::character('3'),
      Key::enter};
  const std::size_t repeats = (1 << 20) / pattern.size();
  std::string paste;
  for (std::size_t i = 0; i < repeats; ++i) paste += pattern;
  const std::clock_t budget = 5 * CLOCKS_PER_SEC;

  for (const std::size_t read : {paste.size(), std::size_t{256}}) {
    KeyDecoder decoder(testing::xtermKeySequences(), delay);
    const std::clock_t start = std::clock();
    std::size_t keys = 0;
    std::size_t wrong = 0;
    const auto withinBudget = [&] { return keys % 256 != 0 || std::clock() - start < budget; };
    const auto takeKeys = [&](Time now) {
      while (withinBudget()) {
        const auto key = decoder.take(now);
        if (!key) return;
        if (*key != patternKeys[keys % patternKeys.size()]) ++wrong;
        ++keys;
      }
    };
    // As the terminal console does: the keys the bytes so far hold are
    // taken before more are read.
    for (std::size_t at = 0; at < paste.size() && withinBudget(); at += read) {
      decoder.feed(std::string_view(paste).substr(at, read), Time(at));
      takeKeys(Time(at));
    }
    takeKeys(Time(paste.size()) + delay);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 5.0) << "reads of " << read << " bytes";
    EXPECT_EQ(keys, repeats * patternKeys.size()) << "reads of " << read << " bytes";
    EXPECT_EQ(wrong, 0u) << "reads of " << read << " bytes";
    EXPECT_FALSE(decoder.pending());
  }
}

TEST(KeyDecoder, FreeSequences) {
  const std::vector<KeySequence> table{{"\x1BOC", Key::right}, {"\x1B[3~", Key::extended(83)}};
  EXPECT_TRUE(isFree(table, "\x1B[C"));
  EXPECT_FALSE(isFree(table, "\x1BOC")) << "already there";
  EXPECT_FALSE(isFree(table, "\x1B[3")) << "the start of one";
  EXPECT_FALSE(isFree(table, "\x1B[3~x")) << "one is its start";
  EXPECT_FALSE(isFree(table, ""));
}

}  // namespace
}  // namespace quillon
