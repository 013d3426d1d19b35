// A terminal without an alternate screen (its description has no smcup)
// keeps whatever the program last showed once the program has ended.
#include <gtest/gtest.h>

#include <string>

#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"

namespace quillon::testing {
namespace {

class WithoutAlternateScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(WithoutAlternateScreen, OptionNineLeavesTheScreenCleared) {
  TmuxSession terminal(std::string("TERM=") + GetParam());
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  ASSERT_EQ(terminal.paneFormat("#{alternate_on}"), "0") << "the alternate screen is in use";
  terminal.type("9");
  ASSERT_TRUE(terminal.waitForExit()) << terminal.capture();
  EXPECT_EQ(terminal.exitStatus(), 0);
  const std::string screen = terminal.capture();
  EXPECT_EQ(screen.find("MAIN MENU"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(menuPrompt), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Terminals, WithoutAlternateScreen, ::testing::Values("vt100", "linux"));

}  // namespace
}  // namespace quillon::testing
