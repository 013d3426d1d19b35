#pragma once

#include <string>
#include <vector>

#include "command_line/command_session.h"

namespace quillon {

// The program with arguments: `--help` and `--version`, or one command
// (import, export, list, find, print, mail) that runs without the screen,
// in the current folder, and never draws on or reads the terminal. Returns
// the exit status: 0 done, 1 input refused, 2 a usage error, 3 a failure of
// the system, 128 + the signal for a stop signal.
int runCommandLine(const std::vector<std::string>& arguments, CommandPlatform& platform);

// Whether the arguments ask only about the program or a command (--help,
// -h, --version), which needs none of the settings files.
bool isProgramQuestion(const std::vector<std::string>& arguments);

// The program's usage, which `--help` prints.
extern const char* const programUsage;

}  // namespace quillon
