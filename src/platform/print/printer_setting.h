#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/printer.h"
#include "platform/commands/command_printer.h"
#include "platform/print/file_printer.h"
#include "platform/commands/output_wait.h"

namespace quillon {

// What makes the PDF printer of a path template. The program's loads the
// PDF library when the printer's first run is written (DocumentsLibrary).
using PdfPrinterMaker = std::function<std::unique_ptr<Printer>(std::string pathTemplate)>;

// The words of a command line split at blanks and tabs; no quoting.
std::vector<std::string> commandWords(std::string_view command);

// The printer a setting of QUILLON_PRINTER names: none or empty, the file
// "LPT1.PRN" in the current directory; "|command words", a command that
// takes each run; a path ending in ".pdf" (in any case), a PDF document of
// each run there, "%f" standing for the order's name; anything else, the
// path of a file or device to append to. `pdfPrinter` makes the PDF
// printer.
std::unique_ptr<Printer> printerSinkFor(const std::optional<std::string>& setting,
                                        const PdfPrinterMaker& pdfPrinter,
                                        std::chrono::milliseconds timeout = defaultPrinterTimeout);

// The time-out a setting of QUILLON_PRINTER_TIMEOUT names: a number of
// seconds greater than 0, a fraction allowed ("0.5"); anything else, and no
// setting, the default of 60 seconds.
std::chrono::milliseconds printerTimeoutFor(const char* setting);

// The printer of the running program, chosen by QUILLON_PRINTER, with the
// time-out of QUILLON_PRINTER_TIMEOUT. Its waits end on the stop signals
// once their handlers are installed.
std::unique_ptr<Printer> makePrinterSink(const PdfPrinterMaker& pdfPrinter);

}  // namespace quillon
