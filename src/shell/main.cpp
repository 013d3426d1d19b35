#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "files/agency_file.h"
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

constexpr std::string_view usage =
    "Usage: quillon [--help | --version]\n"
    "\n"
    "QUILLON prepares requisitions for maps, charts and digital products: order\n"
    "items are keyed into the order screen, kept in the day's order file,\n"
    "reviewed, corrected and printed as an AUTODIN message, a Standard Form 344\n"
    "or a sales agent purchase order, or sent as a mail message (format 4). It\n"
    "runs full-screen in the terminal and works in the current folder: its\n"
    "order files (MAPJJJJ.ORD), its settings (REQDEF.DAT, HEADMILS.DAT,\n"
    "HEADSF34.DAT, HEADSALE.DAT) and the printer output (LPT1.PRN) are kept\n"
    "there. Start with option 4 of the main menu.\n"
    "\n"
    "Environment:\n"
    "  QUILLON_PRINTER  where printed output goes: unset or empty, LPT1.PRN in\n"
    "                   the current folder; a path, that file or device;\n"
    "                   a path ending in .pdf, a PDF document of each run\n"
    "                   (\"%f.pdf\": MAP8142.pdf for MAP8142.ORD);\n"
    "                   \"|command\", that command's input (\"|lp -d office\")\n"
    "  QUILLON_PRINTER_TIMEOUT  seconds the printer or a mail command may\n"
    "                   take no byte before error 24 (60)\n"
    "  QUILLON_MAIL     where a mail order goes: unset or empty, the system's\n"
    "                   /usr/sbin/sendmail -t -oi; \"|command\", that command's\n"
    "                   input (\"|msmtp -t\"); a path, a file (\"%f.eml\")\n"
    "  QUILLON_MAIL_TO  the recipients of a mail order, as a mail header\n"
    "                   writes them (\"Depot, Map\" <maps@example.org>, ...)\n"
    "  QUILLON_MAIL_FROM  its sender; unset, the mail system's own\n"
    "  PAPERSIZE        the paper of PDF documents (a4, letter); else the\n"
    "                   first line of /etc/papersize, else letter\n"
    "  QUILLON_AGENCY   the agency's settings file (postal address, telephone\n"
    "                   numbers, AUTODIN routing); unset, /etc/quillon/agency.toml\n"
    "                   where there is one\n"
    "  NO_COLOR         set and not empty: the terminal's own colours\n"
    "  TZ               the local time zone of the dates and the AUTODIN\n"
    "                   date-time group\n"
    "  TERM             the terminal; it must be able to place the cursor\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The manual, with every error number: man quillon\n";

}  // namespace

// QUILLON keeps all its files in the current directory. Its only arguments
// ask about the program itself and are answered before the terminal is
// taken, so they work without one. Every way out of the full-screen program
// gives the terminal back first: option 9, the abort choice of the error
// screen (its report is then printed to the restored terminal), Ctrl-C,
// Ctrl-\, SIGTERM and a closed terminal, and a crash before the program
// ends with its signal.
int main(int argc, char** argv) {
  using namespace quillon;
  if (argc > 1) {
    const std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::cout << usage;
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      std::cout << "quillon " << QUILLON_VERSION << "\n";
      return 0;
    }
    if (argc == 2) {
      std::cerr << "quillon: unknown argument \"" << argument << "\"\n\n" << usage;
    } else {
      std::cerr << "quillon: one argument at most\n\n" << usage;
    }
    return 2;
  }
  // A settings file that cannot be the agency's ends the program before the
  // screen is taken, so its one line stays readable.
  AgencySettings agency;
  try {
    agency = agencySettingsFromEnvironment();
  } catch (const AgencyFileFault& fault) {
    std::cerr << "quillon: " << fault.what() << "\n";
    return 2;
  }
  installStopSignalHandlers();
  std::unique_ptr<TerminalConsole> console;
  try {
    console = std::make_unique<TerminalConsole>();
  } catch (const std::exception& e) {
    std::cerr << "quillon: " << e.what() << "\n";
    return 1;
  }
  PosixFileSystem files(".");
  SystemClock clock;
  DocumentsLoader documents(documentsModulePath());
  const auto printer = makePrinter([&documents](std::string pathTemplate) {
    return documents.pdfPrinter(std::move(pathTemplate));
  });
  const auto mail = makeMailChannel(documents.mimeWriter());
  ProgramState state;
  state.mailAddresses = mailAddressesFromEnvironment();
  state.agency = std::move(agency);
  ErrorScreen errorScreen;
  Context ctx{*console, files, *printer, clock, state, errorScreen, *mail};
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
