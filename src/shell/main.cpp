#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line/command_line.h"
#include "core/scratch_file.h"
#include "files/agency_file.h"
#include "platform/commands/spool_file.h"
#include "platform/documents/documents_loader.h"
#include "platform/mail/mail_setting.h"
#include "platform/print/printer_setting.h"
#include "platform/system/agency_setting.h"
#include "platform/system/posix_file_system.h"
#include "platform/system/signal_handlers.h"
#include "platform/system/system_clock.h"
#include "platform/terminal/terminal_console.h"
#include "shell/error_screen.h"
#include "shell/main_menu.h"

#ifndef QUILLON_VERSION
#define QUILLON_VERSION "unknown"
#endif

namespace {

// The platform's objects of the running program, the same for the screens
// and the command line: the current folder, the system clock, and the
// printer and mail channel of QUILLON_PRINTER and QUILLON_MAIL, whose PDF
// printer and MIME writer come from the documents module when first needed.
struct Platform {
  quillon::PosixFileSystem files{"."};
  quillon::SystemClock clock;
  quillon::DocumentsLoader documents{quillon::documentsModulePath()};
  std::unique_ptr<quillon::Printer> printer = quillon::makePrinter(
      [this](std::string pathTemplate) { return documents.pdfPrinter(std::move(pathTemplate)); });
  std::unique_ptr<quillon::MailChannel> mail = quillon::makeMailChannel(documents.mimeWriter());
};

// The scratch files of the command line: spool files, on disk without a name.
class SpoolScratchFile : public quillon::ScratchFile {
 public:
  void writeAt(std::uint64_t offset, std::string_view bytes) override {
    file_.writeAt(offset, bytes);
  }
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    return file_.readAt(offset, buffer, size);
  }

 private:
  quillon::SpoolFile file_;
};

class SpoolScratchFiles : public quillon::ScratchFiles {
 public:
  std::unique_ptr<quillon::ScratchFile> make() override {
    return std::make_unique<SpoolScratchFile>();
  }
};

// The agency's settings; a settings file that cannot be the agency's ends
// the program before the screen is taken or a command runs, so its one line
// stays readable.
std::optional<quillon::AgencySettings> agencySettings() {
  try {
    return quillon::agencySettingsFromEnvironment();
  } catch (const quillon::AgencyFileFault& fault) {
    std::cerr << "quillon: " << fault.what() << "\n";
    return std::nullopt;
  }
}

// The program with arguments: the command line, on the platform's objects
// and the program's own streams. It never takes the terminal. --help and
// --version need no agency settings.
int runCommands(int argc, char** argv) {
  using namespace quillon;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  AgencySettings agency;
  if (!isProgramQuestion(arguments)) {
    auto settings = agencySettings();
    if (!settings) return 2;
    agency = std::move(*settings);
  }
  installStopSignalHandlers();
  Platform real;
  SpoolScratchFiles scratch;
  CommandPlatform platform{real.files,       real.clock,      *real.printer,
                           *real.mail,       scratch,         mailAddressesFromEnvironment(),
                           errorText,        QUILLON_VERSION, std::cin,
                           std::cout,        std::cerr,       ::isatty(STDERR_FILENO) == 1,
                           std::move(agency)};
  return runCommandLine(arguments, platform);
}

}  // namespace

// QUILLON keeps all its files in the current directory. With arguments it
// runs one command of its command line (or answers --help, --version)
// without ever taking the terminal. Without, it runs full-screen, and every
// way out gives the terminal back first: option 9, the abort choice of the
// error screen (its report is then printed to the restored terminal),
// Ctrl-C, Ctrl-\, SIGTERM and a closed terminal, and a crash before the
// program ends with its signal.
int main(int argc, char** argv) {
  using namespace quillon;
  if (argc > 1) return runCommands(argc, argv);
  auto agency = agencySettings();
  if (!agency) return 2;
  installStopSignalHandlers();
  std::unique_ptr<TerminalConsole> console;
  try {
    console = std::make_unique<TerminalConsole>();
  } catch (const std::exception& e) {
    std::cerr << "quillon: " << e.what() << "\n";
    return 1;
  }
  Platform real;
  ProgramState state;
  state.mailAddresses = mailAddressesFromEnvironment();
  state.agency = std::move(*agency);
  ErrorScreen errorScreen;
  Context ctx{*console, real.files, *real.printer, real.clock, state, errorScreen, *real.mail};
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
