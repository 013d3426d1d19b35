#pragma once

#include "core/clock.h"
#include "core/file_system.h"
#include "core/mail_channel.h"
#include "core/printer.h"
#include "core/program_state.h"

namespace quillon {

// The console is the screen layer's; the functions that draw include it.
class Console;
class FailureHandler;

// What every function of the program works with: the console, the platform
// (the mail channel among it), the program-wide state, and the handler that
// every failure of a step goes to.
struct Context {
  Console& console;
  FileSystem& files;
  Printer& printer;
  Clock& clock;
  ProgramState& state;
  FailureHandler& failures;
  MailChannel& mail;
};

}  // namespace quillon
