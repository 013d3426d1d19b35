#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "files/posix_file_system.h"
#include "print/printer_sink.h"
#include "shell/error_screen.h"
#include "shell/main_menu.h"
#include "ui/terminal_console.h"

// QUILLON keeps all its files in the current directory and takes no
// arguments. Every way out gives the terminal back first: option 9, the
// abort choice of the error screen (its report is then printed to the
// restored terminal), Ctrl-C, SIGTERM and a closed terminal.
int main() {
  using namespace quillon;
  installTerminalSignalHandlers();
  std::unique_ptr<TerminalConsole> console;
  try {
    console = std::make_unique<TerminalConsole>();
  } catch (const std::exception& e) {
    std::cerr << "quillon: " << e.what() << "\n";
    return 1;
  }
  PosixFileSystem files(".");
  SystemClock clock;
  const auto printer = makePrinterSink();
  ProgramState state;
  ErrorScreen errorScreen;
  Context ctx{*console, files, *printer, clock, state, errorScreen};
  try {
    runMainLoop(ctx);
  } catch (const ProgramAbort& abort) {
    console->restore();
    std::fputs(abort.report.c_str(), stdout);
    return 2;
  } catch (const ConsoleClosed& closed) {
    console->restore();
    return closed.signal() != 0 ? 128 + closed.signal() : 1;
  } catch (const std::exception& e) {
    console->restore();
    std::cerr << "quillon: " << e.what() << "\n";
    return 1;
  } catch (...) {
    console->restore();
    std::cerr << "quillon: unexpected failure\n";
    return 1;
  }
  console->restore();
  return 0;
}
