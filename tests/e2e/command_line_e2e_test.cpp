// The real program's command line, run without a terminal: its input is
// /dev/null, its output goes to files, and it has no controlling terminal.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace quillon::testing {
namespace {

struct Outcome {
  int status = -1;  // the exit status, -1 if the program did not exit
  std::string out;
  std::string err;
};

// Runs the program with the arguments in a fresh folder; `folderAfter`
// receives the names of the files it left there.
Outcome runProgram(const std::vector<std::string>& arguments, std::string* folderAfter = nullptr) {
  TempFolder work;
  TempFolder captured;
  const std::string outPath = (captured.path() / "out").string();
  const std::string errPath = (captured.path() / "err").string();
  std::vector<std::string> words{QUILLON_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();  // no controlling terminal
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::chdir(work.path().c_str()) < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  Outcome outcome;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.status = WEXITSTATUS(status);
  }
  outcome.out = captured.read("out");
  outcome.err = captured.read("err");
  if (folderAfter) *folderAfter = work.names();
  return outcome;
}

void expectUsage(const std::string& text) {
  EXPECT_EQ(text.find("Usage: quillon [--help | --version]\n"), 0u) << text;
  for (const char* part :
       {"current folder", "QUILLON_PRINTER", "QUILLON_MAIL", "QUILLON_MAIL_TO", "QUILLON_MAIL_FROM",
        "NO_COLOR", "TZ", "TERM", "man quillon", "option 4"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
  }
  // Plain text, nothing for a terminal.
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
}

TEST(CommandLine, HelpPrintsTheUsageAndExitsWithoutATerminal) {
  std::string folder;
  const Outcome help = runProgram({"--help"}, &folder);
  EXPECT_EQ(help.status, 0);
  expectUsage(help.out);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(folder, "");  // no file is made in the folder
}

TEST(CommandLine, VersionPrintsTheBuildVersion) {
  const Outcome version = runProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("quillon ") + QUILLON_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

// The loader maps the PDF and mail libraries only when the program first
// needs them, from its documents module: none of them is loaded at start.
TEST(CommandLine, TheProgramStartsWithoutThePdfAndMailLibraries) {
  const std::string command = std::string("LD_TRACE_LOADED_OBJECTS=1 ") + QUILLON_BINARY;
  FILE* trace = ::popen(command.c_str(), "r");
  ASSERT_NE(trace, nullptr);
  std::string loaded;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, trace)) > 0;)
    loaded.append(block, got);
  ASSERT_EQ(::pclose(trace), 0) << loaded;
  EXPECT_NE(loaded.find("libncurses"), std::string::npos) << loaded;
  for (const char* library : {"libcairo", "libfontconfig", "libfreetype", "libgmime", "libglib"}) {
    EXPECT_EQ(loaded.find(library), std::string::npos) << library << " in:\n" << loaded;
  }
}

TEST(CommandLine, AnyOtherArgumentPrintsTheUsageToStandardErrorAndExitsWithTwo) {
  const std::vector<std::vector<std::string>> misuses{
      {"-h"}, {"--bogus"}, {"MAP8142.ORD"}, {""}, {"--help", "--version"}, {"--version", "x"}};
  for (const auto& arguments : misuses) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const Outcome misuse = runProgram(arguments);
    EXPECT_EQ(misuse.status, 2);
    EXPECT_EQ(misuse.out, "");
    EXPECT_EQ(misuse.err.rfind("quillon: ", 0), 0u) << misuse.err;
    expectUsage(misuse.err.substr(std::min(misuse.err.find("Usage:"), misuse.err.size())));
  }
}

TEST(CommandLine, WithoutArgumentsTheProgramNeedsATerminal) {
  std::string folder;
  const Outcome run = runProgram({}, &folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quillon: standard input and output must be a terminal\n");
  EXPECT_EQ(folder, "");
}

}  // namespace
}  // namespace quillon::testing
