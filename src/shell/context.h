#pragma once

#include "files/platform.h"
#include "shell/program_state.h"
#include "ui/console.h"

namespace quillon {

// What every function of the program works with: the console, the platform
// and the program-wide state.
struct Context {
  Console& console;
  FileSystem& files;
  Printer& printer;
  Clock& clock;
  ProgramState& state;
};

}  // namespace quillon
