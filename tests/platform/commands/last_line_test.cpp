/*
 * Feeds command output to a LastLine in pieces, cut wherever a read might cut it, and checks the
 * text it would show. A fresh object takes the pieces of each case in order, because a line may
 * begin in one piece and end in a later one. Both the newest line and the short list of lines
 * before it are checked.
 */
#include "platform/commands/last_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(LastLine, IsTheLastLineThatHeldSomethingAsOneRowShowsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;  // as the reads brought them
    std::string line;
  };
  // An escape sequence loses only its control byte, so "\x1B[1m" leaves "[1m" in the row. The
  // literal in that case is broken after \x01 and \x7F because the c and e that follow are hex
  // digits and would be read as part of the escape.
  const Case cases[] = {
      {"nothing", {}, ""},
      {"one line",
       {"lp: The printer or class does not exist.\n"},
       "lp: The printer or class does not exist."},
      {"the last of several", {"lp: first\nlp: second\n"}, "lp: second"},
      {"split across reads",
       {"lp: Error - Sched", "uler Not Resp", "onding\n"},
       "lp: Error - Scheduler Not Responding"},
      {"no line end at the end", {"done\nhalf a li", "ne"}, "half a line"},
      {"blank lines passed over", {"lp: stopped\n\n   \n\r\n"}, "lp: stopped"},
      {"CR LF and trailing blanks", {"lp: stopped   \r\n"}, "lp: stopped"},
      {"control bytes as blanks",
       {"a\tb\x01"
        "c\x1B[1md\x7F"
        "e\n"},
       "a b c [1md e"},
      {"cut to 80 characters", {std::string(100, 'x') + "\n"}, std::string(80, 'x')},
      {"a long line, then a short one", {std::string(5000, 'y') + "\nshort\n"}, "short"},
  };
  for (const Case& c : cases) {
    LastLine last;
    for (const auto& piece : c.pieces) last.feed(piece);
    EXPECT_EQ(last.text(), c.line) << c.name;
  }
}

// The lines before the last are kept too, at most eight, each as its row
// shows it: a command's cause before its summary.
TEST(LastLine, KeepsTheLastEightLinesThatHeldSomething) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
  };
  std::string many;
  for (int i = 1; i <= 20; ++i) many += "line " + std::to_string(i) + "\n";
  const Case cases[] = {
      {"nothing", {}, {}},
      {"msmtp's two lines",
       {"msmtp: cannot connect to 127.0.0.1, port 9: Connection refused\n",
        "msmtp: could not send mail\n"},
       {"msmtp: cannot connect to 127.0.0.1, port 9: Connection refused",
        "msmtp: could not send mail"}},
      {"blank lines passed over", {"first\n\n  \r\nsecond\t\n"}, {"first", "second"}},
      {"the last eight of twenty",
       {many},
       {"line 13", "line 14", "line 15", "line 16", "line 17", "line 18", "line 19", "line 20"}},
      {"a line begun counts among the eight",
       {many + "begun"},
       {"line 14", "line 15", "line 16", "line 17", "line 18", "line 19", "line 20", "begun"}},
      {"each cut and without control bytes",
       {std::string(100, 'x') + "\n", "a\x1B[1mb\n"},
       {std::string(80, 'x'), "a [1mb"}},
  };
  for (const Case& c : cases) {
    LastLine last;
    for (const auto& piece : c.pieces) last.feed(piece);
    EXPECT_EQ(last.lines(), c.lines) << c.name;
    // text() must agree with the back of lines(), and is empty when no line held anything.
    EXPECT_EQ(last.text(), c.lines.empty() ? "" : c.lines.back()) << c.name;
  }
}

}  // namespace
}  // namespace quillon
