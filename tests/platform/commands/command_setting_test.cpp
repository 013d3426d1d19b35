/*
 * Checks how a command setting is split into words and how a time-out setting becomes a duration,
 * with sixty seconds standing in for a setting that is not accepted.
 */
#include "platform/commands/command_setting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillon {
namespace {

using namespace std::chrono_literals;

TEST(CommandSetting, CommandWordsAreSplitAtBlanks) {
  EXPECT_EQ(commandWords(" lp  -d\toffice "), (std::vector<std::string>{"lp", "-d", "office"}));
  EXPECT_TRUE(commandWords("").empty());
}

TEST(CommandSetting, TheTimeOutIsSetInSecondsAndIsSixtySecondsOtherwise) {
  struct Case {
    const char* setting;
    std::chrono::milliseconds timeout;
  };
  // The whole setting must be a number with a digit first, so "2." is two seconds but ".5" falls
  // back to 60. The upper bound is inclusive: 604800 holds, 604801 falls back.
  const Case cases[] = {
      {nullptr, 60s}, {"", 60s},   {"5", 5s},    {"0.25", 250ms},     {"2.", 2s},
      {"0", 60s},     {"-1", 60s}, {"abc", 60s}, {"1.5s", 60s},       {"1,5", 60s},
      {".5", 60s},    {" 5", 60s}, {"1e3", 60s}, {"604800", 604800s}, {"604801", 60s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outputTimeoutFor(c.setting), c.timeout) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace quillon
