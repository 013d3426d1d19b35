#pragma once

#include <string>
#include <vector>

namespace quillon::testing {

// What a program the test ran wrote, and how it ended.
struct ProgramOutput {
  int status = -1;  // the exit status, -1 when the program did not exit
  std::string output;
};

// Where the program's standard error goes: into the output beside its
// standard output, for a failure message, or nowhere.
enum class ErrorOutput { kept, dropped };

// Runs a program (found through PATH) with these words, its input
// /dev/null, and waits for its end. No shell comes between: the captures
// that poll a screen run often enough for a shell's start to count.
ProgramOutput runProgram(const std::vector<std::string>& words,
                         ErrorOutput errors = ErrorOutput::kept);

}  // namespace quillon::testing
