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

}  // namespace
}  // namespace quillon
