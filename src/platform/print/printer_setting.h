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
#include "platform/commands/output_wait.h"
#include "platform/print/file_printer.h"

namespace quillon {

// What makes the PDF printer of a path template. The program's loads the
// PDF library when the printer's first run is written (DocumentsLoader).
using PdfPrinterMaker = std::function<std::unique_ptr<Printer>(std::string pathTemplate)>;

// The printer a setting of QUILLON_PRINTER names: none or empty, the file
// "LPT1.PRN" in the current directory; "|command words", a command that
// takes each run; a path ending in ".pdf" (in any case), a PDF document of
// each run there, "%f" standing for the order's name; anything else, the
// path of a file or device to append to. `pdfPrinter` makes the PDF
// printer.
std::unique_ptr<Printer> printerFor(const std::optional<std::string>& setting,
                                    const PdfPrinterMaker& pdfPrinter,
                                    std::chrono::milliseconds timeout = defaultOutputTimeout);

// The printer of the running program, chosen by QUILLON_PRINTER, with the
// time-out of QUILLON_PRINTER_TIMEOUT. Its waits end on the stop signals
// once their handlers are installed.
std::unique_ptr<Printer> makePrinter(const PdfPrinterMaker& pdfPrinter);

}  // namespace quillon
