/*
 * Turns a setting's text into a printer; the first test that matches decides. The leading bar is
 * looked at before the ending, so "|convert out.pdf" is a command and not a PDF document.
 */
#include "platform/print/printer_setting.h"

#include <cstdlib>

#include "platform/commands/command_setting.h"
#include "platform/system/path_template.h"

namespace quillon {

std::unique_ptr<Printer> printerFor(const std::optional<std::string>& setting,
                                    const PdfPrinterMaker& pdfPrinter,
                                    std::chrono::milliseconds timeout) {
  // The empty case has to be settled first, as front() needs at least one character.
  if (!setting || setting->empty()) return std::make_unique<FilePrinter>("LPT1.PRN", timeout);
  if (setting->front() == '|') {
    return std::make_unique<CommandPrinter>(commandWords(std::string_view(*setting).substr(1)),
                                            timeout);
  }
  if (endsWithIgnoringCase(*setting, ".pdf")) return pdfPrinter(*setting);
  return std::make_unique<FilePrinter>(*setting, timeout);
}

std::unique_ptr<Printer> makePrinter(const PdfPrinterMaker& pdfPrinter) {
  const char* setting = std::getenv("QUILLON_PRINTER");
  // An unset variable is a null pointer, from which no std::string may be made.
  return printerFor(setting ? std::optional<std::string>(setting) : std::nullopt, pdfPrinter,
                    outputTimeoutFor(std::getenv("QUILLON_PRINTER_TIMEOUT")));
}

}  // namespace quillon
