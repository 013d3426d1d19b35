// The bash completion the package installs, run in bash with
// bash-completion's own functions: the commands, their options, and the
// order files of the folder where a command takes one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace quillon::testing {
namespace {

constexpr const char* bashCompletion = "/usr/share/bash-completion/bash_completion";

// The words bash offers for the command line (its last word being
// completed), sorted and joined by blanks.
std::string offered(const TempFolder& folder, const std::string& line) {
  const std::string script = std::string("source ") + bashCompletion + "\nsource " +
                             QUILLON_SOURCE_DIR + "/completion/quillon\n" + "COMP_LINE='" + line +
                             "'\nread -ra COMP_WORDS <<<\"$COMP_LINE\"\n" +
                             "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n" +
                             "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_POINT=${#COMP_LINE}\n" +
                             "_quillon quillon \"${COMP_WORDS[-1]}\" \"${COMP_WORDS[-2]}\"\n" +
                             "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | paste -sd ' '\n";
  folder.write("complete.sh", script);
  const std::string command = "cd '" + folder.path().string() + "' && bash complete.sh";
  FILE* shell = ::popen(command.c_str(), "r");
  std::string words;
  char block[512];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, shell)) > 0;)
    words.append(block, got);
  ::pclose(shell);
  if (!words.empty() && words.back() == '\n') words.pop_back();
  return words;
}

TEST(BashCompletion, OffersTheCommandsTheirOptionsAndTheOrderFiles) {
  if (!std::filesystem::exists(bashCompletion)) GTEST_SKIP() << "bash-completion is not installed";
  TempFolder folder;
  folder.write("MAP7001.ORD", "");
  folder.write("MAP7002.ORD", "");
  folder.write("wants.csv", "");
  EXPECT_EQ(offered(folder, "quillon "), "--help --version export find import list mail print");
  EXPECT_EQ(offered(folder, "quillon ex"), "export");
  EXPECT_EQ(offered(folder, "quillon export --format "), "cards csv json");
  EXPECT_EQ(offered(folder, "quillon print "), "--date-time-group --help MAP7001.ORD MAP7002.ORD");
  EXPECT_EQ(offered(folder, "quillon mail MAP7002"), "MAP7002.ORD");
  EXPECT_EQ(offered(folder, "quillon import --into "), "MAP7001.ORD MAP7002.ORD");
  EXPECT_EQ(offered(folder, "quillon import --d"), "--dry-run");
  EXPECT_EQ(offered(folder, "quillon import wa"), "wants.csv");
}

}  // namespace
}  // namespace quillon::testing
